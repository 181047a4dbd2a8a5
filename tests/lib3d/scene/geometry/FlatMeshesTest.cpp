// Flat polygons and slabs: every triangle of a face is wound to its face's normal, the flip
// flag and the thickness's sign turn faces over, holes are cut out, and too short or
// untriangulable outlines give their notice and no mesh.
#include "lib3d/scene/geometry/FlatMeshes.h"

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

PointList Square(float side)
{
    PointList points;
    for (const vector3df& p : {vector3df(0, 0, 0), vector3df(side, 0, 0), vector3df(side, 0, side), vector3df(0, 0, side)})
        points.push_back(p);
    return points;
}

// Every triangle is wound to the buffer's vertex normal; returns that normal.
vector3df FaceNormal(const irr::scene::IMeshBuffer& buffer)
{
    const vector3df normal = StandardVertex(buffer, 0)->Normal;
    for (const auto& t : TrianglesOf(buffer))
        EXPECT_GT(WoundNormal(buffer, t).dotProduct(normal), 0.99f);
    return normal;
}

float FaceArea(const irr::scene::IMeshBuffer& buffer)
{
    float area = 0.0f;
    for (const auto& t : TrianglesOf(buffer))
        area += TriangleArea(PositionOf(buffer, t[0]), PositionOf(buffer, t[1]), PositionOf(buffer, t[2]));
    return area;
}

TEST(FlatMeshes, TooFewPointsGiveTheNoticeAndNoMesh)
{
    platform::ui::ScriptedUi ui;
    PointList two = Square(1);
    two.resize(2);
    EXPECT_FALSE(BuildFlatPolygonMesh(two, false));
    EXPECT_FALSE(BuildSlabMesh(0, 0, 0, "0,0;10,0", 1, false));
    ASSERT_EQ(ui.Records().size(), 2u);
    EXPECT_EQ(ui.Records()[0].message.text, "顶点数不能小于3。");
    EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");
}

TEST(FlatMeshes, UntriangulableOutlineGivesTheNotice)
{
    platform::ui::ScriptedUi ui;
    PointList line;
    for (float x : {0.0f, 1.0f, 2.0f})
        line.push_back({x, 0, 0});
    EXPECT_FALSE(BuildFlatPolygonMesh(line, false));
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "三角异常");
}

TEST(FlatMeshes, FlipTurnsEveryTriangleOver)
{
    const auto plain = BuildFlatPolygonMesh(Square(2), false);
    const auto flipped = BuildFlatPolygonMesh(Square(2), true);
    ASSERT_TRUE(plain && flipped);
    const vector3df up = FaceNormal(BufferOf(*plain));
    const vector3df down = FaceNormal(BufferOf(*flipped));
    EXPECT_FLOAT_EQ(std::abs(up.Y), 1.0f);
    EXPECT_EQ(down, -up);
    EXPECT_EQ(TrianglesOf(BufferOf(*plain)).size(), 2u);
    // Texture over the square's rectangle from the origin.
    EXPECT_EQ(StandardVertex(BufferOf(*plain), 2)->TCoords, irr::core::vector2df(1, 1));
}

TEST(FlatMeshes, SlabFacesPointAwayFromEachOther)
{
    const struct {
        float thickness;
        float bottomY;
    } cases[] = {{1.5f, -1.0f}, {-1.5f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thickness);
        const auto slab = BuildSlabMesh(0, 0, 0, "0,0;50,0;50,50;0,50", c.thickness, false);
        ASSERT_TRUE(slab);
        ASSERT_EQ(slab->getMesh(0)->getMeshBufferCount(), 3u);
        EXPECT_EQ(FaceNormal(BufferOf(*slab, 0)), vector3df(0, c.bottomY, 0));
        EXPECT_EQ(FaceNormal(BufferOf(*slab, 1)), vector3df(0, -c.bottomY, 0));
        EXPECT_FLOAT_EQ(PositionOf(BufferOf(*slab, 1), 0).Y, c.thickness);
        EXPECT_EQ(BufferOf(*slab, 2).getVertexCount(), 10u);  // the closed band of four sides
    }
    const auto fromPoints = BuildSlabMeshFromPoints(Square(3), 2, false);
    ASSERT_TRUE(fromPoints);
    EXPECT_EQ(FaceNormal(BufferOf(*fromPoints, 0)), vector3df(0, -1, 0));
    EXPECT_FLOAT_EQ(FaceArea(BufferOf(*fromPoints, 1)), 9.0f);
}

TEST(FlatMeshes, SlabWithHolesCutsThemOutAndBandsThem)
{
    // A 10 x 10 outline with a 2 x 2 hole; the hole's light-band part after "^" is ignored.
    const auto slab = BuildSlabWithHolesMesh(0, 0, 0, "0,0;50,0;50,50;0,50", "10,10;20,10;20,20;10,20;A^255,3", 1,
                                             false);
    ASSERT_TRUE(slab);
    ASSERT_EQ(slab->getMesh(0)->getMeshBufferCount(), 4u);
    EXPECT_FLOAT_EQ(FaceArea(BufferOf(*slab, 0)), 96.0f);
    EXPECT_FLOAT_EQ(FaceArea(BufferOf(*slab, 1)), 96.0f);
    EXPECT_EQ(BufferOf(*slab, 3).getVertexCount(), 10u);
}

TEST(FlatMeshes, HoleItemsAreReadUpToALaterCaret)
{
    const std::vector<Outline2d> holes = ParseHoleOutlines("5,5;10,5;10,10;A^7,2$^5,5");
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_EQ(holes[0], (Outline2d{{-100, 100}, {-200, 100}, {-200, 200}}));
    EXPECT_EQ(holes[1], (Outline2d{{0, 100}}));  // read whole: "^5" reads as 0
}

}  // namespace
}  // namespace lib3d
