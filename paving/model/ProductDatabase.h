// The local product database "\db\product.cdb" read-only through SQLite: the material
// categories (master types and their sub types) and their products, with the pictures' names
// and sizes. Its pictures: ".h2d" files decoded in memory, sizes read from the size text.
#pragma once

#include <QImage>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace paving {

struct ProductCategory {
    int id = 0;
    std::string name;
    int masterId = 0;  // a sub type's master type; the master's own id for a master
};

struct ProductRecord {
    int id = 0;
    std::string name;
    std::string number;  // the pictures' file name
    std::string specs;   // "600*600", "800*400*12"
    int subTypeId = 0;
};

class ProductDatabase {
public:
    // The database at `path`, opened read-only; nothing, with `error` set to what the user is
    // told, when it is missing, is an old Access (Jet) file, or does not open as SQLite.
    [[nodiscard]] static std::unique_ptr<ProductDatabase> Open(const std::string& path, std::string& error);
    // Owns an open connection.
    explicit ProductDatabase(sqlite3* db) : db(db) {}
    ~ProductDatabase();
    ProductDatabase(const ProductDatabase&) = delete;
    ProductDatabase& operator=(const ProductDatabase&) = delete;

    // Master types that have a sub type of JPEG pictures (kind 2), by their sort key.
    [[nodiscard]] std::vector<ProductCategory> MasterTypes() const;
    // Top-level sub types (negative parent) of kind 2.
    [[nodiscard]] std::vector<ProductCategory> TopSubTypes() const;
    // Every sub type of a master type, whatever its level and kind.
    [[nodiscard]] std::vector<int> SubTypesOfMaster(int masterId) const;
    // The picture kind of a sub type: 1 PNG, 2 JPEG, 0 unknown.
    [[nodiscard]] int SubTypeKind(int subTypeId) const;
    [[nodiscard]] std::vector<ProductRecord> ProductsOf(int subTypeId) const;
    [[nodiscard]] std::optional<ProductRecord> Product(int productId) const;
    // The product's catalogue record as the scene's product reports read it: id, number, name,
    // size, price (0 in a database without prices), sub type name and the material sub type 2.
    [[nodiscard]] std::string CatalogueRecord(const ProductRecord& product) const;

private:
    sqlite3* db;
};

// Width and height of a size text: before the first "*", and between the first and the last
// "*" (after the only one; the whole text without any). "600*600" -> 600, 600; "800*400*12" ->
// 800, 400; "600" -> "", "600".
[[nodiscard]] std::pair<std::string, std::string> SizesOfSpecs(std::string_view specs);

// A product number fit to name files in the picture folders: no folders, no "..", nothing empty.
[[nodiscard]] bool IsSafeProductNumber(std::string_view number);

// The picture of an ".h2d" file's bytes (a BMP or JPEG payload after a 20-byte header with the
// magic 0x20040410); a null picture for any other magic, kind or a payload longer than the file.
[[nodiscard]] QImage DecodeH2dPicture(std::string_view bytes);

}  // namespace paving
