// The section fields that the three profile-bar kinds share, read without knowing the kind,
// and the text form of their outlines.
#pragma once

#include "lib3d/scene/ShapeGeometry.h"

#include <string>

namespace lib3d {

class CCabinetPart;

// The bar's section file and inline outline; null for a part that is no "vbar", "hbar" or
// "dbar" bar.
[[nodiscard]] const std::string* BarSectionFile(const CCabinetPart& part);
[[nodiscard]] const Shape* BarShapeData(const CCabinetPart& part);

// The outline as a shape text: "x,y,r,xExp,yExp,rExp" per vertex ("%g" numbers, texts as they
// stand) joined by ";"; "" for no vertex. ParseShapeText reads it back.
[[nodiscard]] std::string GetShapeText(const Shape& shape);

}  // namespace lib3d
