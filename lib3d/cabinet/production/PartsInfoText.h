// A product's info text (a record of the material catalogue: PartsID, PartsName, PartsSpecs,
// ...) read as the material a part is given.
#pragma once

#include "lib3d/cabinet/parts/PartMaterial.h"

#include <string_view>

namespace lib3d {

// A material with the picture `imageFile` and the catalogue's id, name, tile size (PartsSpecs
// "width*height[*depth]", mm), surface values, colour and category. Without PartsSpecs the width is
// 0; a height not given stays 600; other keys that are missing or empty leave the defaults
// (shininess 10, the rest 0 or empty). Numbers read as C atof reads them; the colour is the
// number cut to a whole one ("16777215.9" gives "16777215").
[[nodiscard]] PartMaterial ReadPartsInfoText(std::string_view imageFile, std::string_view infoText);

}  // namespace lib3d
