// Where the map inset and the view widget picture sit in the 3D window.
#include "lib3d/frame/ViewLayout.h"

#include <cstdint>

namespace lib3d {

namespace {

int HalfUnsigned(int sum)
{
    return static_cast<int>(static_cast<std::uint32_t>(sum) / 2u);
}

}  // namespace

irr::core::recti MapBoxFor(int mapCorner, const irr::core::recti& viewPort, int width, int height)
{
    const int y0 = viewPort.UpperLeftCorner.Y;
    const int x1 = viewPort.LowerRightCorner.X;
    switch (mapCorner) {
    case 0:
        return {x1 - width + 1, y0 + 1, x1 - 1, y0 + height - 1};
    case 1:
        return {1, 1, width - 1, height - 1};
    default:
        return {1, 1, -1, -1};
    }
}

irr::core::position2di ViewWidgetOffset(const irr::core::recti& mapBox, int width, int height)
{
    return {HalfUnsigned(mapBox.UpperLeftCorner.X + mapBox.LowerRightCorner.X - width),
            HalfUnsigned(mapBox.UpperLeftCorner.Y + mapBox.LowerRightCorner.Y - height)};
}

}  // namespace lib3d
