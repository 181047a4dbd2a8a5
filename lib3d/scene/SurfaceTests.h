// Small tests on node materials, pictures and outlines that the builders and writers share.
#pragma once

#include "lib3d/scene/geometry/Polygon2d.h"

#include <ISceneNode.h>
#include <vector2d.h>

#include <span>
#include <string>
#include <string_view>

class QImage;

namespace lib3d {

// Exactly one material, of type EMT_TRANSPARENT_TEXTURE, laid at its picture's own size.
[[nodiscard]] bool IsSingleAlphaMaterialNode(const irr::scene::ISceneNode* node);

// The repeat factors of a slot laid at its picture's own size: the node's scale along the two
// axes other than the one where its own box is strictly thinnest ((sx, sy) without one).
// (1, 1) for a slot that is not laid that way or does not exist.
[[nodiscard]] irr::core::vector2df TextureScaleOfNode(const irr::scene::ISceneNode* node, int slot);

// The picture's pixel at (x, y) is not fully transparent; false outside the picture.
[[nodiscard]] bool IsBitmapPixelOpaque(const QImage& bitmap, int x, int y);

// (x, y) lies inside the polygon (even-odd rule, the polygon closed from its last point back
// to its first).
[[nodiscard]] bool IsPointInPolygon(std::span<const Point2d> points, double x, double y);

// The text with every non-ASCII byte written as two lowercase hex digits, for ASCII file
// names. The bytes are those of the text's GBK form, as the names always were.
[[nodiscard]] std::string HexEscapeNonAscii(std::string_view text);

}  // namespace lib3d
