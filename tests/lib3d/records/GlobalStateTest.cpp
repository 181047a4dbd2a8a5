// The library-wide state as it stands when the library has loaded.
#include "lib3d/records/GlobalState.h"
#include "protocol/Units.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

TEST(GlobalStateTest, RoomAndColoursStartWithTheirDefaults)
{
    const RoomParamsRecord room;
    EXPECT_EQ(room.height, 30.0f);
    EXPECT_EQ(room.wallThickness, 1.2f);
    EXPECT_EQ(room.width, 0.0f);
    EXPECT_EQ(room.wallColour, 0xFFFFFFu);
    EXPECT_EQ(room.ceilingColour, 0xFFFFFFu);
    EXPECT_TRUE(room.wallTexture.empty());
    // The checks above read a fresh record; this one reads the shared instance, so it also fails
    // if an earlier test in the same process changed the height and did not restore it.
    EXPECT_EQ(RoomParams.height, 30.0f);

    EXPECT_EQ(LightBandColour, 0xFFFFFF00u);
    EXPECT_EQ(WallLightColour, 0x808080u);
    EXPECT_FLOAT_EQ(MainLightColour.r, 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(MainLightColour.b, 180.0f / 255.0f);
    EXPECT_EQ(protocol::kSceneUnitsPerMm, 0.01);
}

TEST(GlobalStateTest, ViewWidgetAreasIncludeTheirEdges)
{
    EXPECT_EQ(ViewWidgetPosition, irr::core::position2di(0, 0));
    const auto& rects = ViewWidgetRects;
    // The enumerator's value is the index, so the order of ViewWidgetArea and that of
    // ViewWidgetRects must change together.
    const auto at = [&](ViewWidgetArea area) { return rects[static_cast<std::size_t>(area)]; };
    EXPECT_TRUE(at(ViewWidgetArea::Up).isPointInside({35, 20}));
    EXPECT_FALSE(at(ViewWidgetArea::Centre).isPointInside({35, 20}));
    EXPECT_TRUE(at(ViewWidgetArea::Centre).isPointInside({25, 25}));
    EXPECT_TRUE(at(ViewWidgetArea::Down).isPointInside({55, 89}));
    EXPECT_TRUE(at(ViewWidgetArea::Left).isPointInside({0, 35}));
    // Irrlicht's isPointInside counts both corners as inside, so x = 89 in and x = 90 out mean
    // that the stored right edge is 89.
    EXPECT_TRUE(at(ViewWidgetArea::Right).isPointInside({89, 55}));
    EXPECT_FALSE(at(ViewWidgetArea::Right).isPointInside({90, 55}));
}

}  // namespace
}  // namespace lib3d
