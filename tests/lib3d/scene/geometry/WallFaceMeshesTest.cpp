// A wall face with openings faces (0, 0, -1) in every triangle and maps its texture over the
// whole wall; opening reveals are swept on the chosen plane.
#include "lib3d/scene/geometry/WallFaceMeshes.h"

#include "lib3d/mesh/MeshMeasures.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/lib3d/scene/geometry/FaceMeshTesting.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

using irr::core::vector3df;
using test::BufferOf;
using test::PositionOf;
using test::TrianglesOf;
using test::WoundNormal;

TEST(WallFaceMeshes, EveryTriangleFacesTheWallsNormal)
{
    const Outline2d openings[] = {OpeningOutlinePoints({9, 21, 2, 5, -8, 0}), OpeningOutlinePoints({10, 10, 2, 2, 8, 9})};
    const auto face = BuildWallFaceMesh(40, 28, openings);
    ASSERT_TRUE(face);
    const irr::scene::IMeshBuffer& buffer = BufferOf(*face);
    float area = 0.0f;
    for (const auto& t : TrianglesOf(buffer)) {
        EXPECT_GT(WoundNormal(buffer, t).dotProduct(vector3df(0, 0, -1)), 0.99f);
        area += TriangleArea(PositionOf(buffer, t[0]), PositionOf(buffer, t[1]), PositionOf(buffer, t[2]));
    }
    EXPECT_FLOAT_EQ(area, 40 * 28 - 9 * 21 - 10 * 10);
    for (irr::u32 i = 0; i < buffer.getVertexCount(); ++i) {
        const irr::video::S3DVertex& v = *StandardVertex(buffer, i);
        EXPECT_EQ(v.Normal, vector3df(0, 0, -1));
        EXPECT_FLOAT_EQ(v.TCoords.X, (v.Pos.X + 20) / 40);
        EXPECT_FLOAT_EQ(v.TCoords.Y, (28 - v.Pos.Y) / 28);
    }
    // The corners: u 0 on the left, 1 on the right; v 0 at the top, 1 at the foot.
    EXPECT_EQ(StandardVertex(buffer, 0)->TCoords, irr::core::vector2df(0, 1));
    EXPECT_EQ(StandardVertex(buffer, 2)->TCoords, irr::core::vector2df(1, 0));
}

TEST(WallFaceMeshes, WallWithoutSizeGivesTheNotice)
{
    platform::ui::ScriptedUi ui;
    EXPECT_FALSE(BuildWallFaceMesh(0, 28, {}));
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "三角异常");
}

TEST(WallFaceMeshes, RevealsAreSweptOnTheirPlane)
{
    const Outline2d window = {{1, 2}, {1, 5}, {4, 5}, {4, 2}};
    const struct {
        int plane;
        vector3df first;
        vector3df moved;
    } cases[] = {
        {0, {0, 1, 2}, {3, 1, 2}},
        {1, {2, 0, 1}, {2, 3, 1}},
        {2, {1, 2, 0}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plane);
        const auto band = BuildOpeningRevealMesh(window, 3, c.plane, false);
        ASSERT_TRUE(band);
        ASSERT_EQ(band->getVertexCount(), 10u);  // a window's band is closed
        EXPECT_EQ(PositionOf(*band, 0), c.first);
        EXPECT_EQ(PositionOf(*band, 5), c.moved);
        EXPECT_EQ(PositionOf(*band, 4), c.first);
    }
    // A door's band is closed along its foot too: the wall's depth under it has no floor.
    const Outline2d door = {{1, 0}, {1, 5}, {4, 5}, {4, 0}};
    const auto doorBand = BuildOpeningRevealMesh(door, 3, 2, false);
    ASSERT_TRUE(doorBand);
    EXPECT_EQ(doorBand->getVertexCount(), 10u);
    const auto two = BuildOpeningRevealMesh(std::span(window).first(2), 3, 2, false);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->getIndexCount(), 12u);
    EXPECT_FALSE(BuildOpeningRevealMesh(std::span(window).first(1), 3, 2, false));
    EXPECT_FALSE(BuildOpeningRevealMesh(window, 3, 3, false));
}

}  // namespace
}  // namespace lib3d
