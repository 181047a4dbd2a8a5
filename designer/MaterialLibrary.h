// The bundled material library that stands in for the online material catalogue when no
// catalogue server is configured: the catalogue list "newpartsbase\partsbasem.txt" of the
// program folder (GBK, one product record a line, as the catalogue page hands them out), whose
// pictures already lie where a chosen material's picture is looked for ("WebBase\<PartsNumber>.jpg").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace designer {

struct LibraryMaterial {
    std::string record;     // the product record, "&"-separated pairs
    std::string name;       // PartsName
    std::string category;   // typeid: "地面材料", "墙面材料", "装饰材料"
    std::string thumbnail;  // system path of the thumbnail picture; "" when the record names none
};

// The categories the chooser offers, in its order.
[[nodiscard]] const std::vector<std::string>& MaterialLibraryCategories();

// The materials of the catalogue list under the program folder, in list order. Lines that are
// no GBK text or lack a PartsID are left out; a missing list gives none. A thumbnail path that
// would leave the program folder is dropped.
[[nodiscard]] std::vector<LibraryMaterial> ReadMaterialLibrary(const std::string& programFolder);

// Whether a material belongs to what the caller asked for: a category of the chooser matches its
// own materials only; any other text ("", a numeric catalogue category) matches every material.
[[nodiscard]] bool InMaterialCategory(const LibraryMaterial& material, std::string_view category);

}  // namespace designer
