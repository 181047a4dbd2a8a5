// The bundled product database: three tables written through bound statements, the pictures
// drawn by the material library's texture code.
#include "ProductDatabaseWriter.h"

#include "MaterialTextures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

namespace mkproductdb {

namespace {

using mkmaterials::Pattern;
using mkmaterials::TextureRecipe;

// One row of TablePartsMasterType. The sortKey goes into the PMTypeMemo column as text.
struct MasterType {
    int id;
    const char* name;
    const char* sortKey;
};

// The masterId must equal the id of an entry in MasterTypes. The schema declares no foreign key,
// so a wrong value would be stored without an error.
struct SubType {
    int id;
    const char* name;
    int masterId;
};

// The number is also the file stem of the map and the thumbnail. It must be unique and fit for a
// file name, because two products sharing one would overwrite each other's pictures.
struct Product {
    const char* name;
    const char* number;
    const char* specs;
    double price;  // yuan per square metre
    int subTypeId;
    TextureRecipe recipe;
    bool packed;  // the map ships as ".h2d" only
};

constexpr std::array<MasterType, 3> MasterTypes{{{1, "瓷砖", "1"}, {2, "石材", "2"}, {3, "马赛克", "3"}}};
// The tens digit of each id repeats the master id (21 and 22 lie under 2), but the code relies
// only on the third value for the link.
constexpr std::array<SubType, 5> SubTypes{
    {{11, "地砖", 1}, {12, "墙砖", 1}, {21, "大理石", 2}, {22, "花岗岩", 2}, {31, "玻璃马赛克", 3}}};

std::vector<Product> Products()
{
    // Each call of the lambda takes the next seed, and a braced list is evaluated from left to
    // right, so the first product gets 101 and the twelfth 112. A row inserted in the middle
    // shifts the seeds of those after it, and their PartsID too; append new products to keep both
    // stable.
    std::uint32_t seed = 101;
    const auto recipe = [&seed](Pattern pattern, QColor base, QColor accent, int width, int height, int nx, int ny) {
        return TextureRecipe{pattern, base, accent, width, height, nx, ny, seed++};
    };
    return {
        {"米黄抛光砖", "PD1001", "600*600*10", 85, 11, recipe(Pattern::Tiles, {232, 220, 190}, {200, 190, 170}, 256, 256, 1, 1), false},
        {"浅灰仿古砖", "PD1002", "600*600*10", 78, 11, recipe(Pattern::Tiles, {190, 188, 182}, {150, 148, 142}, 256, 256, 1, 1), false},
        {"象牙白玻化砖", "PD1003", "800*800*12", 128, 11, recipe(Pattern::Tiles, {245, 240, 228}, {210, 205, 195}, 256, 256, 1, 1), false},
        {"木纹砖", "PD1004", "900*150*10", 96, 11, recipe(Pattern::Planks, {176, 128, 84}, {120, 80, 48}, 768, 128, 1, 1), false},
        {"白色釉面砖", "PD1101", "300*600*8", 62, 12, recipe(Pattern::Tiles, {248, 248, 246}, {205, 205, 205}, 128, 256, 1, 1), false},
        {"湖蓝釉面砖", "PD1102", "300*600*8", 68, 12, recipe(Pattern::Tiles, {120, 170, 190}, {220, 225, 225}, 128, 256, 1, 1), false},
        {"米色小砖", "PD1103", "200*300*8", 55, 12, recipe(Pattern::Tiles, {226, 214, 188}, {180, 170, 150}, 170, 256, 1, 1), false},
        {"爵士白大理石", "PD2101", "800*800*18", 420, 21, recipe(Pattern::Marble, {240, 238, 234}, {150, 150, 155}, 256, 256, 1, 1), false},
        {"啡网纹大理石", "PD2102", "800*800*18", 380, 21, recipe(Pattern::Marble, {110, 78, 58}, {220, 200, 170}, 256, 256, 1, 1), true},
        {"芝麻灰花岗岩", "PD2201", "600*600*20", 180, 22, recipe(Pattern::Granite, {170, 170, 168}, {60, 60, 62}, 256, 256, 1, 1), false},
        {"中国黑花岗岩", "PD2202", "600*600*20", 260, 22, recipe(Pattern::Granite, {40, 40, 42}, {120, 120, 124}, 256, 256, 1, 1), false},
        {"蓝绿玻璃马赛克", "PD3101", "300*300*4", 150, 31, recipe(Pattern::Tiles, {60, 150, 160}, {230, 235, 235}, 256, 256, 12, 12), false},
    };
}

// The ".h2d" packing: a 20-byte header (magic, reserved, payload length, kind 1 = JPEG) before
// the JPEG bytes.
QByteArray PackH2d(const QByteArray& jpeg)
{
    // Zero-filled, so bytes that are not set below, such as the reserved ones at 4 to 7, stay 0.
    QByteArray packed(20, '\0');
    // Writes the lowest byte first whatever the host's byte order: a payload of 5000 bytes
    // (0x1388) is stored as 88 13 00 00.
    const auto put32 = [&packed](int at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            packed[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put32(0, 0x20040410);
    put32(8, static_cast<std::uint32_t>(jpeg.size()));
    packed[12] = 1;
    return packed + jpeg;
}

// Replaces an existing file. A failed open leaves the stream in a failed state, so the write
// reports it; the flush comes before the result is taken so that an error in writing out buffered
// bytes counts as well.
bool WriteBytes(const std::filesystem::path& path, const QByteArray& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out.write(bytes.constData(), bytes.size()) && out.flush());
}

QByteArray Jpeg(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 88);
    return bytes;
}

// SQLite refuses to close a connection that still has unfinalised statements. The Inserters are
// local to WriteTables, so they are gone before this runs.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinaliser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Runs `sql` once per row, each row's values bound in order (integers or texts).
class Inserter {
public:
    // The table must exist already, since preparing looks it up. If preparing fails, the statement
    // stays null and Run returns false.
    Inserter(sqlite3* db, const char* sql)
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) == SQLITE_OK)
            statement.reset(raw);
    }
    Inserter& Int(int value)
    {
        // SQLite numbers parameters from 1, hence the increment before use. The calls must follow
        // the order of the question marks.
        sqlite3_bind_int(statement.get(), ++column, value);
        return *this;
    }
    Inserter& Double(double value)
    {
        sqlite3_bind_double(statement.get(), ++column, value);
        return *this;
    }
    Inserter& Text(const char* value)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text need not outlive
        // the call; -1 means it runs to the terminating zero.
        sqlite3_bind_text(statement.get(), ++column, value, -1, SQLITE_TRANSIENT);
        return *this;
    }
    bool Run()
    {
        const bool done = statement && sqlite3_step(statement.get()) == SQLITE_DONE;
        // A stepped statement must be reset before it accepts new values. Setting the column back
        // to 0 makes the next row start at the first parameter again.
        sqlite3_reset(statement.get());
        column = 0;
        return done;
    }

private:
    std::unique_ptr<sqlite3_stmt, StatementFinaliser> statement;
    int column = 0;
};

// Everything happens in one transaction. An early return leaves it open, and closing the
// connection then rolls it back, so no partly filled tables remain.
bool WriteTables(sqlite3* db, const std::vector<Product>& products)
{
    if (sqlite3_exec(db,
                     "begin;"
                     "create table TablePartsMasterType(PMTypeID integer primary key, PMTypeName text, PMTypeMemo text);"
                     "create table TablePartsSubType(PSTypeID integer primary key, PSTypeName text, PMTypeID integer,"
                     " ParentID integer, PartsSubType integer);"
                     "create table TableParts(PartsID integer primary key, PartsName text, PartsNumber text,"
                     " PartsSpecs text, PSTypeID integer, PartsPrice real);",
                     nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    Inserter master(db, "insert into TablePartsMasterType values (?, ?, ?)");
    for (const MasterType& type : MasterTypes)
        if (!master.Int(type.id).Text(type.name).Text(type.sortKey).Run())
            return false;
    // Every sub type is a top-level one (parent -1) of JPEG pictures (kind 2).
    Inserter sub(db, "insert into TablePartsSubType values (?, ?, ?, -1, 2)");
    for (const SubType& type : SubTypes)
        if (!sub.Int(type.id).Text(type.name).Int(type.masterId).Run())
            return false;
    // No columns are named, so the values must follow the order in the create statement: the sub
    // type id comes before the price.
    Inserter part(db, "insert into TableParts values (?, ?, ?, ?, ?, ?)");
    // PartsID is the position in the list, counted from 1.
    int id = 1;
    for (const Product& product : products)
        if (!part.Int(id++)
                 .Text(product.name)
                 .Text(product.number)
                 .Text(product.specs)
                 .Int(product.subTypeId)
                 .Double(product.price)
                 .Run())
            return false;
    return sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

DatabaseResult WriteProductDatabase(const std::filesystem::path& programFolder)
{
    DatabaseResult result;
    const std::filesystem::path maps = programFolder / "product" / "maps";
    const std::filesystem::path thumbnails = programFolder / "product" / "xjpg";
    const std::filesystem::path database = programFolder / "db" / "product.cdb";
    std::error_code error;
    for (const auto& folder : {maps, thumbnails, database.parent_path()})
        std::filesystem::create_directories(folder, error);
    if (error) {
        result.error = "cannot make the folders under " + programFolder.string();
        return result;
    }
    // The same list feeds the pictures and the tables, which keeps PartsNumber in step with the
    // file names.
    const std::vector<Product> products = Products();
    for (const Product& product : products) {
        const QImage picture = mkmaterials::MakeMaterialTexture(product.recipe);
        const QByteArray map = Jpeg(picture);
        const std::string number = product.number;
        // Only the map is packed; the thumbnail of a packed product is still a plain ".jpg".
        const bool written = product.packed ? WriteBytes(maps / (number + ".h2d"), PackH2d(map))
                                            : WriteBytes(maps / (number + ".jpg"), map);
        // Fits the picture inside 100 by 100 without distortion: 128 by 256 becomes 50 by 100.
        const QImage thumbnail = picture.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!written || !WriteBytes(thumbnails / (number + ".jpg"), Jpeg(thumbnail))) {
            result.error = "cannot write the pictures of " + number;
            return result;
        }
    }
    // A fresh file each time: the tables are created, not appended to.
    std::filesystem::remove(database, error);
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(database.string().c_str(), &raw);
    // Takes ownership before the result is checked, because a failed open can still hand back a
    // connection that has to be closed.
    const std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
    if (opened != SQLITE_OK || !WriteTables(db.get(), products)) {
        // The handle is null only when SQLite could not allocate it, and then there is no
        // connection to ask for a message.
        result.error = "cannot write " + database.string() + ": " + (raw ? sqlite3_errmsg(raw) : "no memory");
        return result;
    }
    // Set only after the commit, so the count stays 0 whenever an error is returned.
    result.products = static_cast<int>(products.size());
    return result;
}

}  // namespace mkproductdb
