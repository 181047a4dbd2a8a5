// Where the map inset and the view widget picture sit in the 3D window, in window pixels.
#pragma once

#include <position2d.h>
#include <rect.h>

namespace lib3d {

// The map inset's box for a map corner (0 top right, 1 top left, any other value: none, an
// empty box) in the view port, for a box of `width` by `height` pixels with its border.
[[nodiscard]] irr::core::recti MapBoxFor(int mapCorner, const irr::core::recti& viewPort, int width, int height);

// The top-left corner of a picture of `width` by `height` centred in the map box. Each sum is
// halved as an unsigned 32-bit number, so with an empty map box the picture lands far outside
// the window, where it is never seen.
[[nodiscard]] irr::core::position2di ViewWidgetOffset(const irr::core::recti& mapBox, int width, int height);

}  // namespace lib3d
