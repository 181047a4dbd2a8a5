// Texture fitting repeats a picture at its real size over the face a buffer spans, with the
// documented precedence (picture kept at its size, then the node's own size, then the face),
// and the mesh edits before texturing undo themselves when applied twice.
#include "lib3d/scene/geometry/TextureMapping.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/scene/geometry/FaceMeshTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace lib3d {
namespace {

using irr::core::aabbox3df;
using irr::core::vector3df;

// Gives each test a null engine device and a way to build nodes whose buffers span chosen boxes. A
// test sets material fields, node texts or a name, calls one of the fitting functions, and reads
// the result from the node's materials, where slot i belongs to buffer i. The expected scales are
// the side of the face in millimetres divided by the side of the picture, with 100 mm to a scene
// unit. The last two tests change vertices and indices instead, and read them back from the mesh
// buffer.
class TextureMapping : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps googletest from running the test body, so the tests use the
        // engine without checking it.
        engine = quvavr::CreateNullEngineDevice();
        ASSERT_TRUE(engine);
    }

    // A node with one buffer per box: a triangle over the box's corners.
    quvavr::MeshNode* AddNode(std::initializer_list<aabbox3df> boxes, const char* name = "")
    {
        std::vector<quvavr::IrrPtr<irr::scene::IMeshBuffer>> buffers;
        for (const aabbox3df& box : boxes) {
            // The minimum corner, the maximum corner and one more at minimum X and Z: three points
            // are enough to make the buffer's bounds equal the box. The normal is always +Z,
            // whatever way the triangle faces, and the mirroring and scale tests expect their
            // normals from that.
            const irr::video::S3DVertex vertices[] = {
                {box.MinEdge, {0, 0, 1}, irr::video::SColor(0xFFFFFFFF), {0, 0}},
                {box.MaxEdge, {0, 0, 1}, irr::video::SColor(0xFFFFFFFF), {1, 1}},
                {{box.MinEdge.X, box.MaxEdge.Y, box.MinEdge.Z}, {0, 0, 1}, irr::video::SColor(0xFFFFFFFF), {0, 1}},
            };
            const irr::u32 indices[] = {0, 1, 2};
            buffers.push_back(CreateStandardBuffer(vertices, indices));
        }
        const auto mesh = CreateAnimatedMesh(buffers);
        quvavr::MeshNode* node = quvavr::AddMeshNode(engine->Scene(), mesh->getMesh(0));
        node->setName(name);
        return node;
    }

    // googletest builds a new fixture for each test, so nodes of one test are not in the scene of
    // the next.
    std::unique_ptr<quvavr::EngineDevice> engine;
};

const aabbox3df kWall{-15, 0, 0, 15, 28, 0};   // 3000 x 2800 mm, across z
const aabbox3df kFloor{0, 0, 0, 30, 0, 30};    // 3000 x 3000 mm, horizontal

TEST_F(TextureMapping, WallIsFittedWidthByHeight)
{
    quvavr::MeshNode* node = AddNode({kWall});
    FitTextureToBitmap(node, 0, 600, 600, 0, 0, 0);
    // 3000 mm / 600 mm = 5 repeats across, and 2800 / 600 = 4.6667 up.
    EXPECT_FLOAT_EQ(node->Materials()[0].TextureScaleU, 5.0f);
    EXPECT_NEAR(node->Materials()[0].TextureScaleV, 4.6667f, 1e-4f);
}

TEST_F(TextureMapping, QuarterTurnsSwapThePicturesSides)
{
    // The floor is 3000 mm both ways, so only the picture's sides matter: 3000 / 600 = 5 and 3000
    // / 300 = 10. At 90 or 270 degrees of either sign the two change places; at 180 they do not.
    const struct {
        float rotation;
        float u;
        float v;
    } cases[] = {{90, 10, 5}, {-90, 10, 5}, {270, 10, 5}, {-270, 10, 5}, {180, 5, 10}, {0, 5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        quvavr::MeshNode* node = AddNode({kFloor});
        node->Materials()[0].TextureRotation = c.rotation;
        FitTextureToBitmap(node, 0, 600, 300, 0, 0, 0);
        EXPECT_FLOAT_EQ(node->Materials()[0].TextureScaleU, c.u);
        EXPECT_FLOAT_EQ(node->Materials()[0].TextureScaleV, c.v);
    }
}

TEST_F(TextureMapping, PictureSizesTakePrecedenceInOrder)
{
    quvavr::MeshNode* node = AddNode({kFloor, kFloor});
    // The size in this text stands in for the face: 1500 / 600 = 2.5 and 3000 / 600 = 5. It
    // applies to slot 0 only, and slot 1 still gets 3000 / 600 from its face.
    quvavr::SetNodeText(node, "VemoNum", "bmpw=1500&bmpl=3000");
    FitTextureToBitmap(node, 0, 600, 600, 0, 0, 0);
    EXPECT_FLOAT_EQ(node->Materials()[0].TextureScaleU, 2.5f);  // the node's own picture size
    EXPECT_FLOAT_EQ(node->Materials()[0].TextureScaleV, 5.0f);
    FitTextureToBitmap(node, 1, 600, 600, 0, 0, 0);
    EXPECT_FLOAT_EQ(node->Materials()[1].TextureScaleU, 5.0f);  // other slots: their face
    EXPECT_FLOAT_EQ(node->Materials()[1].TextureScaleV, 5.0f);

    // The kept size now wins over the node text: 1200 / 600 = 2 across. No height is set, and V is
    // then expected to be 1 rather than the 5 of the node text.
    node->Materials()[0].KeepPictureSize = true;
    node->Materials()[0].PictureWidth = 1200;
    FitTextureToBitmap(node, 0, 600, 600, 0, 0, 0);
    EXPECT_FLOAT_EQ(node->Materials()[0].TextureScaleU, 2.0f);
    EXPECT_FLOAT_EQ(node->Materials()[0].TextureScaleV, 1.0f);
}

TEST_F(TextureMapping, PercentagesApplyOnlyInPairs)
{
    // Two halves shrink the picture to 300 mm, so 3000 / 300 = 10. With a zero in either place
    // both percentages are ignored and the scale stays 5. Checking U alone is enough because face
    // and picture are square.
    const struct {
        float widthPercent;
        float heightPercent;
        float u;
    } cases[] = {{100, 100, 5}, {50, 0, 5}, {0, 50, 5}, {50, 50, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.widthPercent << "," << c.heightPercent);
        quvavr::MeshNode* node = AddNode({kFloor});
        FitTextureToBitmap(node, 0, 600, 600, c.widthPercent, c.heightPercent, 0);
        EXPECT_FLOAT_EQ(node->Materials()[0].TextureScaleU, c.u);
    }
}

TEST_F(TextureMapping, FaceSidesFollowTheBox)
{
    const struct {
        aabbox3df box;
        const char* name;
        irr::u32 slot;
        float u;  // picture 100 x 100 mm: scale = side in scene units
        float v;
    } cases[] = {
        {{0, 0, 0, 0, 28, 30}, "", 0, 30, 28},       // across x: depth by height
        {kWall, "", 0, 30, 28},                       // across z: width by height
        {kFloor, "", 0, 30, 30},                      // horizontal: width by depth
        {{0, 0, 0, 10, 28, 1}, "", 0, 10, 28},        // thin in depth
        {{0, 0, 0, 1, 28, 10}, "", 0, 10, 28},        // thin in width
        {{0, 0, 0, 10, 5, 12}, "", 0, 10, 12},        // low: width by depth
        {{0, 0, 0, 10, 5, 12}, "多义线3", 2, 10, 5},  // a polyline object's third slot: by height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.MaxEdge.X);
        // Three equal buffers, so that slot 2 exists for the polyline case.
        quvavr::MeshNode* node = AddNode({c.box, c.box, c.box}, c.name);
        FitTextureToBitmap(node, c.slot, 100, 100, 0, 0, 0);
        EXPECT_FLOAT_EQ(node->Materials()[c.slot].TextureScaleU, c.u);
        EXPECT_FLOAT_EQ(node->Materials()[c.slot].TextureScaleV, c.v);
    }
}

TEST_F(TextureMapping, SceneModeEightWritesThePictureSizeIntoInfo)
{
    // The text changes only when the mode is 8 and SubType is 2. A size key found after an "&"
    // gets its new value in place, and a missing one is appended at the end.
    const struct {
        const char* info;
        int mode;
        const char* expected;
    } cases[] = {
        {"SubType=2&name=a", 8, "SubType=2&name=a&bmpw=600&bmph=301"},
        {"SubType=2&bmpw=80&bmph=90&x=1", 8, "SubType=2&bmpw=600&bmph=301&x=1"},
        {"bmpw=80&SubType=2", 8, "bmpw=80&SubType=2&bmph=301"},  // a first key has no "&": kept
        {"SubType=3", 8, "SubType=3"},
        {"SubType=2", 0, "SubType=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        quvavr::MeshNode* node = AddNode({kFloor});
        quvavr::SetNodeText(node, "Info", c.info);
        // The half in 300.5 shows the rounding: 301 is written, not 300.
        FitTextureToBitmap(node, 0, 600, 300.5f, 0, 0, c.mode);
        EXPECT_EQ(quvavr::GetNodeText(node, "Info"), c.expected);
    }
}

TEST_F(TextureMapping, NodeBoxFitsWallsAndCurtainsByTheirLongerSide)
{
    // The slab is 200 mm wide, 2800 high and 3000 deep. The wall takes its longer level side and
    // its height, 3000 / 600 and 2800 / 600. The other node takes width by depth, 200 / 600 =
    // 0.3333 and 3000 / 600 = 5.
    const aabbox3df slab{0, 0, 0, 2, 28, 30};
    quvavr::MeshNode* wall = AddNode({slab}, "墙面1");
    quvavr::MeshNode* other = AddNode({slab}, "柜子");
    FitTextureToNodeBox(wall, 600, 600);
    FitTextureToNodeBox(other, 600, 600);
    EXPECT_FLOAT_EQ(wall->Materials()[0].TextureScaleU, 5.0f);
    EXPECT_NEAR(wall->Materials()[0].TextureScaleV, 4.6667f, 1e-4f);
    EXPECT_NEAR(other->Materials()[0].TextureScaleU, 0.3333f, 1e-4f);
    EXPECT_FLOAT_EQ(other->Materials()[0].TextureScaleV, 5.0f);
}

TEST_F(TextureMapping, TextureTransformFromAMatrix)
{
    quvavr::MeshNode* node = AddNode({kFloor, kFloor});
    SetNodeTextureTransform(node, irr::core::IdentityMatrix);
    // Slot 1 is read here to show that the transform reaches more than the first material.
    EXPECT_FLOAT_EQ(node->Materials()[1].TextureScaleU, 1.0f);
    EXPECT_FLOAT_EQ(node->Materials()[1].TextureOffsetU, 0.0f);
    EXPECT_FLOAT_EQ(node->Materials()[1].TextureRotation, 0.0f);

    // An Irrlicht matrix starts as identity, so only the elements that differ are set: the cosines
    // 0 and sines 1 and -1 of a quarter turn, and the U offset in element 12.
    irr::core::matrix4 turn;
    turn[0] = 0;
    turn[1] = 1;
    turn[4] = -1;
    turn[5] = 0;
    turn[12] = 0.25f;
    SetNodeTextureTransform(node, turn);
    EXPECT_FLOAT_EQ(node->Materials()[0].TextureRotation, 90.0f);
    EXPECT_FLOAT_EQ(node->Materials()[0].TextureOffsetU, 0.25f);

    irr::core::matrix4 beyond;
    // An arc sine of a value above 1 is NaN, and that must not end up in the material's rotation.
    beyond[2] = 1.0000001f;  // a rounded sine beyond 1
    SetNodeTextureTransform(node, beyond);
    EXPECT_FALSE(std::isnan(node->Materials()[0].TextureRotation));
}

TEST_F(TextureMapping, MirroringTwiceGivesTheMeshBack)
{
    quvavr::MeshNode* node = AddNode({{1, 2, 3, 4, 5, 6}});
    // This reference is read after both calls, so the mirroring has to change the buffer in place.
    const irr::scene::IMeshBuffer& buffer = *node->getMesh()->getMeshBuffer(0);
    MirrorMeshAlongZ(node);
    EXPECT_EQ(test::PositionOf(buffer, 0), vector3df(1, 2, -3));
    // Negating Z turns the winding round, so the index order is reversed as well to keep the
    // triangle's front on the same side of the mesh.
    EXPECT_EQ(test::TrianglesOf(buffer)[0], (std::array<irr::u32, 3>{2, 1, 0}));
    MirrorMeshAlongZ(node);
    EXPECT_EQ(test::PositionOf(buffer, 1), vector3df(4, 5, 6));
    EXPECT_EQ(StandardVertex(buffer, 1)->Normal, vector3df(0, 0, 1));
    EXPECT_EQ(test::TrianglesOf(buffer)[0], (std::array<irr::u32, 3>{0, 1, 2}));
}

TEST_F(TextureMapping, BakingTheScaleMovesItIntoTheVertices)
{
    quvavr::MeshNode* node = AddNode({{1, 1, 1, 2, 2, 2}});
    node->setScale({2, 3, 4});
    BakeNodeScaleIntoMesh(node);
    EXPECT_EQ(node->getScale(), vector3df(1, 1, 1));
    EXPECT_EQ(test::PositionOf(*node->getMesh()->getMeshBuffer(0), 1), vector3df(4, 6, 8));
    // The normal is multiplied by the scale like a position, (0, 0, 1) to (0, 0, 4), and is not
    // brought back to unit length. The node's own scale must return to 1, or the scale would be
    // applied twice.
    EXPECT_EQ(StandardVertex(*node->getMesh()->getMeshBuffer(0), 1)->Normal, vector3df(0, 0, 4));
}

}  // namespace
}  // namespace lib3d
