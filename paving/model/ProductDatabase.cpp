// The local product database on SQLite and its picture files.
#include "paving/model/ProductDatabase.h"

#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "protocol/ProductKeys.h"

#include <QByteArray>

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace paving {

namespace {

// One statement with bound integer parameters, stepped row by row.
class Statement {
public:
    // Checks a database file, runs fixed queries on it and turns the rows into plain structs. Open
    // looks at the file's first bytes before SQLite gets it, and the object it returns owns the
    // connection until its destructor. The queries go through Statement, which lives inside one
    // method and so is finalized before the connection closes. A query that does not prepare
    // behaves like one without rows, so callers get empty results and no error. The functions at
    // the end need no connection.
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            statement = nullptr;
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns read below count from 0.
    Statement& Bind(int index, int value)
    {
        if (statement)
            sqlite3_bind_int(statement, index, value);
        return *this;
    }
    // Whatever is not a row ends the loop, an SQLite error as much as the end of the data. The
    // column readers may be called only after this returned true.
    bool Next() { return statement && sqlite3_step(statement) == SQLITE_ROW; }
    [[nodiscard]] int Int(int column) const { return sqlite3_column_int(statement, column); }
    [[nodiscard]] double Double(int column) const { return sqlite3_column_double(statement, column); }
    [[nodiscard]] std::string Text(int column) const
    {
        // SQLite owns this text and may release it on the next step, hence the copy; a NULL column
        // becomes an empty string.
        const unsigned char* text = sqlite3_column_text(statement, column);
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }

private:
    sqlite3_stmt* statement = nullptr;
};

// Starts from the highest byte, so the bytes 10 04 04 20 read as 0x20040410. The caller must make
// sure that four bytes follow the position.
std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

constexpr std::uint32_t H2dMagic = 0x20040410;
constexpr std::size_t H2dHeader = 20;

}  // namespace

std::unique_ptr<ProductDatabase> ProductDatabase::Open(const std::string& path, std::string& error)
{
    const std::optional<std::filesystem::path> onDisk = platform::fs::Resolve(path);
    std::string header(20, '\0');
    std::ifstream file;
    if (onDisk)
        file.open(*onDisk, std::ios::binary);
    // A stream that was never opened carries no error flag yet, so for an unresolved path it is
    // the read that fails. A file shorter than 20 bytes ends here too.
    if (!file || !file.read(header.data(), static_cast<std::streamsize>(header.size()))) {
        error = (onDisk ? "产品库无法打开：" : "找不到产品库：") + platform::fs::DisplayPath(path);
        return nullptr;
    }
    // An Access file of the old installation carries "Standard Jet DB" at byte 4.
    if (header.compare(4, 15, "Standard Jet DB") == 0) {
        error = "产品库是旧的Access格式，请先把它转换成SQLite格式：" + onDisk->string();
        return nullptr;
    }
    sqlite3* db = nullptr;
    // The explicit length of 16 keeps the zero byte that ends the SQLite signature. The signature
    // is compared first because SQLite opens lazily and can report success on a file that is no
    // database.
    if (header.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0
        || sqlite3_open_v2(onDisk->c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a connection that has to be closed; for a null one
        // this does nothing.
        sqlite3_close(db);
        error = "产品库无法打开：" + onDisk->string();
        return nullptr;
    }
    return std::make_unique<ProductDatabase>(db);
}

ProductDatabase::~ProductDatabase()
{
    sqlite3_close(db);
}

std::vector<ProductCategory> ProductDatabase::MasterTypes() const
{
    std::vector<ProductCategory> types;
    // The inner query leaves out masters without a sub type of kind 2, and the id settles the
    // order of masters with equal sort keys.
    Statement rows(db, "select PMTypeID, PMTypeName from TablePartsMasterType where PMTypeID in "
                       "(select PMTypeID from TablePartsSubType where PartsSubType=2) order by PMTypeMemo, PMTypeID");
    while (rows.Next())
        types.push_back({rows.Int(0), rows.Text(1), rows.Int(0)});
    return types;
}

std::vector<ProductCategory> ProductDatabase::TopSubTypes() const
{
    std::vector<ProductCategory> types;
    Statement rows(db, "select PSTypeID, PSTypeName, PMTypeID from TablePartsSubType "
                       "where ParentID<0 and PartsSubType=2 order by PSTypeID");
    while (rows.Next())
        types.push_back({rows.Int(0), rows.Text(1), rows.Int(2)});
    return types;
}

std::vector<int> ProductDatabase::SubTypesOfMaster(int masterId) const
{
    std::vector<int> ids;
    Statement rows(db, "select PSTypeID from TablePartsSubType where PMTypeID=? order by PSTypeID");
    rows.Bind(1, masterId);
    while (rows.Next())
        ids.push_back(rows.Int(0));
    return ids;
}

int ProductDatabase::SubTypeKind(int subTypeId) const
{
    Statement row(db, "select PartsSubType from TablePartsSubType where PSTypeID=?");
    row.Bind(1, subTypeId);
    // A missing sub type and a NULL kind both come out as 0.
    return row.Next() ? row.Int(0) : 0;
}

std::vector<ProductRecord> ProductDatabase::ProductsOf(int subTypeId) const
{
    std::vector<ProductRecord> products;
    Statement rows(db, "select PartsID, PartsName, PartsNumber, PartsSpecs, PSTypeID from TableParts "
                       "where PSTypeID=? order by PartsID");
    rows.Bind(1, subTypeId);
    while (rows.Next())
        products.push_back({rows.Int(0), rows.Text(1), rows.Text(2), rows.Text(3), rows.Int(4)});
    return products;
}

std::optional<ProductRecord> ProductDatabase::Product(int productId) const
{
    Statement row(db, "select PartsID, PartsName, PartsNumber, PartsSpecs, PSTypeID from TableParts where PartsID=?");
    row.Bind(1, productId);
    if (!row.Next())
        return std::nullopt;
    return ProductRecord{row.Int(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4)};
}

std::string ProductDatabase::CatalogueRecord(const ProductRecord& product) const
{
    Statement type(db, "select PSTypeName from TablePartsSubType where PSTypeID=?");
    type.Bind(1, product.subTypeId);
    // A product whose sub type is missing still gets its record, with an empty type name.
    const std::string typeName = type.Next() ? type.Text(0) : std::string();
    // An older database has no price column: the statement does not prepare and gives no row.
    Statement price(db, "select PartsPrice from TableParts where PartsID=?");
    price.Bind(1, product.id);
    const double value = price.Next() ? price.Double(0) : 0.0;
    // A value must not end its pair early.
    const auto pair = [](std::string_view key, std::string value) {
        // The full-width sign takes the place of the separator, so the name "A&B" is written as
        // "A＆B" and stays one value.
        return std::string(key) + "=" + platform::text::ReplaceAll(std::move(value), "&", "＆");
    };
    namespace keys = protocol::keys;
    return pair(keys::PartsId, platform::text::FormatInt(product.id)) + "&" + pair(keys::PartsNumber, product.number) + "&"
           + pair(keys::PartsName, product.name) + "&" + pair(keys::PartsSpecs, product.specs) + "&"
           + pair(keys::PartsPrice, platform::text::FormatG(value)) + "&" + pair(keys::PartsTypeName, typeName) + "&"
           + pair(keys::SubType, "2");
}

std::pair<std::string, std::string> SizesOfSpecs(std::string_view specs)
{
    // For "800*400*12" the stars are at 3 and 7, so the second size is the 7 - 3 - 1 = 3
    // characters from position 4, "400", and the thickness is dropped. The parts are copied as
    // they stand, without a check that they are numbers.
    const std::size_t first = specs.find('*');
    if (first == std::string_view::npos)
        return {std::string(), std::string(specs)};
    const std::size_t last = specs.rfind('*');
    const std::string width(specs.substr(0, first));
    if (last == first)
        return {width, std::string(specs.substr(first + 1))};
    return {width, std::string(specs.substr(first + 1, last - first - 1))};
}

bool IsSafeProductNumber(std::string_view number)
{
    // The colon is refused because on Windows it can introduce a drive, and a zero byte because it
    // would cut the name short in C file calls. Two dots are refused anywhere, so "A..B" fails as
    // well.
    return !number.empty() && number.find_first_of("/\\:") == std::string_view::npos
           && number.find("..") == std::string_view::npos && number.find('\0') == std::string_view::npos;
}

QImage DecodeH2dPicture(std::string_view bytes)
{
    // The size is tested first, which keeps the reads at bytes 0, 8 and 12 inside the data.
    if (bytes.size() < H2dHeader || LittleEndian32(bytes, 0) != H2dMagic)
        return {};
    const std::uint32_t length = LittleEndian32(bytes, 8);
    const unsigned char kind = static_cast<unsigned char>(bytes[12]);
    // Taking the header off the size avoids the overflow that adding it to a huge length could
    // cause. Bytes after the payload are tolerated and ignored.
    if (length > bytes.size() - H2dHeader || kind > 1)
        return {};
    const QByteArray payload(bytes.data() + H2dHeader, static_cast<qsizetype>(length));
    return QImage::fromData(payload, kind == 0 ? "BMP" : "JPG");
}

}  // namespace paving
