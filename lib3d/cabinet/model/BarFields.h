// The section fields that the three profile-bar kinds share, read without knowing the kind.
#pragma once

#include "lib3d/scene/ShapeGeometry.h"

#include <string>

namespace lib3d {

class CCabinetPart;

// The bar's section file and inline outline; null for a part that is no "vbar", "hbar" or
// "dbar" bar.
[[nodiscard]] const std::string* BarSectionFile(const CCabinetPart& part);
[[nodiscard]] const Shape* BarShapeData(const CCabinetPart& part);

}  // namespace lib3d
