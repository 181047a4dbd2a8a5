// The map inset sits in the view port's corner by MapCorner, and the view widget picture is
// centred in it, its hot areas moved along.
#include "lib3d/records/GlobalState.h"
#include "lib3d/frame/ViewLayout.h"

#include <gtest/gtest.h>

namespace {

using irr::core::position2di;
using irr::core::recti;

TEST(ViewLayout, MapBoxByCorner)
{
    const recti viewPort(0, 0, 800, 600);
    const struct {
        int corner;
        recti box;
    } cases[] = {
        {0, recti(639, 1, 799, 121)},
        {1, recti(1, 1, 161, 121)},
        {2, recti(1, 1, -1, -1)},
        {-1, recti(1, 1, -1, -1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corner);
        EXPECT_EQ(lib3d::MapBoxFor(c.corner, viewPort, 162, 122), c.box);
    }
    // The top-right box follows a view port that does not start at 0.
    EXPECT_EQ(lib3d::MapBoxFor(0, recti(10, 20, 410, 320), 162, 122), recti(249, 21, 409, 141));
}

TEST(ViewLayout, WidgetPictureCentredInTheMapBox)
{
    const position2di offset = lib3d::ViewWidgetOffset(recti(639, 1, 799, 121), 90, 90);
    EXPECT_EQ(offset, position2di(674, 16));
    const recti centre =
        lib3d::InitialViewWidgetRects[static_cast<int>(lib3d::ViewWidgetArea::Centre)] + offset;
    EXPECT_EQ(centre, recti(699, 41, 739, 81));

    // With no map box the halved unsigned sums put the picture far outside any window.
    const position2di away = lib3d::ViewWidgetOffset(recti(1, 1, -1, -1), 90, 90);
    EXPECT_EQ(away, position2di(2147483603, 2147483603));
}

}  // namespace
