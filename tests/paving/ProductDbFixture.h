// A product database made by the test: the three tables the chooser reads, with the rows given.
#pragma once

#include <QString>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

namespace tests::paving {

inline void MakeProductDatabase(const QString& path, const char* rows)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    const std::string sql = std::string(
        "create table TablePartsMasterType(PMTypeID integer, PMTypeName text, PMTypeMemo text);"
        "create table TablePartsSubType(PSTypeID integer, PSTypeName text, PMTypeID integer, ParentID integer,"
        " PartsSubType integer);"
        "create table TableParts(PartsID integer, PartsName text, PartsNumber text, PartsSpecs text,"
        " PSTypeID integer);") + rows;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace tests::paving
