// The laying editor's local product database "db\product.cdb", made by code: master types of
// floor tiles, wall tiles and stone with their sub types and priced products, each product's map in
// "product\maps" and thumbnail in "product\xjpg" (one map packed as ".h2d", as older libraries
// ship them).
#pragma once

#include <filesystem>
#include <string>

namespace mkproductdb {

struct DatabaseResult {
    int products = 0;
    std::string error;  // not empty: what could not be written
};

[[nodiscard]] DatabaseResult WriteProductDatabase(const std::filesystem::path& programFolder);

}  // namespace mkproductdb
