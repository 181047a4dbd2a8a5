// The bundled material library: the records and pictures that the online material catalogue
// would hand out, made by code. Each material is a product record (one "&"-separated line of
// the catalogue list), its map picture "WebBase\<PartsNumber>.jpg" (where a chosen catalogue
// material's picture is looked for before it is downloaded) and its thumbnail.
#pragma once

#include <filesystem>
#include <string>

namespace mkmaterials {

// Where the library lies in the program folder.
inline constexpr char CatalogueList[] = "newpartsbase/partsbasem.txt";  // GBK, one record a line
inline constexpr char ThumbnailFolder[] = "newpartsbase/pic";
inline constexpr char MapFolder[] = "WebBase";
inline constexpr int ThumbnailSide = 128;

struct CatalogueResult {
    int materials = 0;
    std::string error;  // not empty: what could not be written
};

// Writes every material's map and thumbnail and the catalogue list under the program folder
// (folders made when missing).
[[nodiscard]] CatalogueResult WriteMaterialCatalogue(const std::filesystem::path& programFolder);

}  // namespace mkmaterials
