// Outlines come from ".wir" files (beside models, media templates) or are derived from meshes:
// border and crease edges stay, edges inside a flat face go, by position and normal class.
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/WireOutlines.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/scene/NullScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using irr::core::vector3df;
using irr::video::S3DVertex;
using BufferPtr = quvavr::IrrPtr<irr::scene::IMeshBuffer>;

// The bytes of a ".wir" file of the points.
std::string WirBytes(const std::vector<vector3df>& points)
{
    std::string bytes;
    for (const vector3df& p : points) {
        for (const float v : {p.X, p.Y, p.Z}) {
            const auto bits = std::bit_cast<std::uint32_t>(v);
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
    }
    return bytes;
}

BufferPtr BufferOf(const std::vector<vector3df>& positions, const std::vector<irr::u32>& indices)
{
    std::vector<S3DVertex> vertices;
    for (const vector3df& p : positions)
        vertices.emplace_back(p, vector3df(0, 1, 0), irr::video::SColor(0xFFFFFFFF), irr::core::vector2df(0, 0));
    return CreateStandardBuffer(vertices, indices);
}

// A unit cube, two triangles per face, every face with vertices of its own (as texture seams
// duplicate them), so corners meet only by position.
BufferPtr CubeBuffer()
{
    const std::array<std::array<vector3df, 4>, 6> faces{{
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {{{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}}},
        {{{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}},
        {{{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}}},
        {{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}},
        {{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},
    }};
    std::vector<vector3df> positions;
    std::vector<irr::u32> indices;
    for (const auto& face : faces) {
        const auto base = static_cast<irr::u32>(positions.size());
        positions.insert(positions.end(), face.begin(), face.end());
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return BufferOf(positions, indices);
}

// A flat strip of n quads (2n triangles) in y = 0.
BufferPtr FlatStrip(irr::u32 quads)
{
    std::vector<vector3df> positions;
    std::vector<irr::u32> indices;
    for (irr::u32 i = 0; i <= quads; ++i) {
        positions.emplace_back(float(i), 0.0f, 0.0f);
        positions.emplace_back(float(i), 0.0f, 1.0f);
    }
    for (irr::u32 i = 0; i < quads; ++i)
        indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2});
    return BufferOf(positions, indices);
}

irr::u32 OutlinePointCount(std::initializer_list<BufferPtr> buffers)
{
    const std::vector<BufferPtr> list(buffers);
    const auto mesh = CreateAnimatedMesh(list);
    return static_cast<irr::u32>(DeriveOutlineEdges(*mesh->getMesh(0)).size());
}

TEST(DeriveOutlineEdges, CubeKeepsEachEdgeOncePerFace)
{
    // 12 edges, each from both faces that meet there; the face diagonals go.
    EXPECT_EQ(OutlinePointCount({CubeBuffer()}), 48u);
}

TEST(DeriveOutlineEdges, SharedEdgesCountOnlyWithinOneBufferAndClass)
{
    // Two coplanar triangles in one buffer: their diagonal goes (4 sides x 2 points).
    EXPECT_EQ(OutlinePointCount({BufferOf({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3})}), 8u);
    // The same triangles in two buffers: both emit the shared edge.
    EXPECT_EQ(OutlinePointCount({BufferOf({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2}),
                                 BufferOf({{0, 0, 0}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 2})}),
              12u);
    // A degenerate triangle is a class of its own: its edges stay, the flat pair's diagonal goes.
    EXPECT_EQ(OutlinePointCount({BufferOf({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {2, 0, 0}},
                                          {0, 1, 2, 0, 2, 3, 0, 3, 4})}),
              14u);
}

TEST(DeriveOutlineEdges, BuffersOfTenThousandTrianglesAreLeftOut)
{
    // 10,000 triangles contribute nothing; 9,998 give the strip's border: 2 x 4,999 long
    // edges and the 2 ends, 2 points each.
    EXPECT_EQ(OutlinePointCount({FlatStrip(5000), FlatStrip(4999)}), 2u * (2 * 4999 + 2));
}

TEST(DeriveOutlineEdges, NormalClassesTakeTheFirstWithinReach)
{
    const std::vector<vector3df> classes{{0, 1, 0}, {0, 0.8f, 0.6f}};
    EXPECT_EQ(FindNormalClass(classes, {0, 0.9f, 0.43589f}), 0);  // nearer to class 1, but 0 is first
    EXPECT_EQ(FindNormalClass(classes, {0, 0.6f, 0.8f}), 1);
    EXPECT_EQ(FindNormalClass(classes, {1, 0, 0}), -1);
    EXPECT_EQ(FindNormalClass(classes, {0, 0, 0}), -1);  // distance 1 from every unit normal
}

class WireOutlineNodes : public test::NullScene {
protected:
    quvavr::MeshNode* AddNode(const char* name, int kind, BufferPtr buffer = CubeBuffer())
    {
        const BufferPtr list[] = {std::move(buffer)};
        const auto mesh = CreateAnimatedMesh(list);
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh->getMesh(0));
        node->setName(name);
        quvavr::SetNodeKind(node, kind);
        return node;
    }

    WireOutlineSettings Settings(int wireState) const { return {wireState, program.Path().string()}; }
    std::string Media(const char* name) const { return "\\media\\" + std::string(name); }

    tests::support::TempProgramFolder program;
    WireOutlineStore store;
};

TEST_F(WireOutlineNodes, ModelsTakeTheirOwnFileElseTheDerivedOutline)
{
    // 25 bytes: two whole points, the last byte ignored.
    program.WriteBytes("\\lib\\chair.wir", WirBytes({{1, 2, 3}, {4, 5, 6}}) + "x");
    quvavr::MeshNode* chair = AddNode((program.Path().string() + "\\lib\\chair.3ds").c_str(), NodeKindModel);
    AddWireOutline(store, Settings(1), chair);
    const OutlinePoints* registered = store.FindNamedOutline(chair->getName());
    ASSERT_NE(registered, nullptr);
    ASSERT_EQ(registered->size(), 2u);
    EXPECT_EQ((*registered)[1], vector3df(4, 5, 6));
    EXPECT_FALSE(store.HasMeshOutline(chair->getMesh()));
    EXPECT_EQ(BuildWireframeFromMesh(store, chair).size(), 2u);

    // No file: derived and attached to the mesh; the save command derives the same.
    quvavr::MeshNode* box = AddNode("D:\\lib\\box.3ds", NodeKindModel);
    AddWireOutline(store, Settings(1), box);
    ASSERT_TRUE(store.HasMeshOutline(box->getMesh()));
    EXPECT_EQ(store.FindMeshOutline(box->getMesh())->size(), 48u);
    EXPECT_EQ(BuildWireframeFromMesh(store, box).size(), 48u);

    // An empty outline file decides too: nothing, and nothing derived.
    program.WriteBytes("\\lib\\empty.wir", "short");
    quvavr::MeshNode* empty = AddNode((program.Path().string() + "\\lib\\empty.3ds").c_str(), NodeKindModel);
    AddWireOutline(store, Settings(1), empty);
    EXPECT_FALSE(store.HasNamedOutline(empty->getName()));
    EXPECT_FALSE(store.HasMeshOutline(empty->getMesh()));
}

TEST_F(WireOutlineNodes, WireStateAndPictureObjectsGateTheOutline)
{
    quvavr::MeshNode* box = AddNode("box", NodeKindModel);
    AddWireOutline(store, Settings(0), box);
    AddWireOutline(store, Settings(2), box);  // only files and templates: none here
    EXPECT_FALSE(store.HasMeshOutline(box->getMesh()));

    quvavr::MeshNode* picture = AddNode("picture", NodeKindModel);
    picture->Materials()[0].MaterialType = quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
    AddWireOutline(store, Settings(1), picture);
    EXPECT_FALSE(store.HasMeshOutline(picture->getMesh()));
}

TEST_F(WireOutlineNodes, WallPiecesShareTheMediaTemplates)
{
    const std::vector<vector3df> seven{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    program.WriteBytes(Media("wall0.wir"), WirBytes(seven));

    // With wireState 0 nodes get nothing, but the loader called directly still reads; 7 points
    // are too few for the cut-wall template.
    AddWireOutline(store, Settings(0), AddNode("墙面1", NodeKindWall));
    EXPECT_FALSE(store.HasNamedOutline(kWallWireTemplate));
    LoadBoolWallWireTemplate(store, program.Path().string());
    EXPECT_FALSE(store.HasNamedOutline(kBoolWallWireTemplate));

    AddWireOutline(store, Settings(1), AddNode("墙面1", NodeKindWall));
    ASSERT_TRUE(store.HasNamedOutline(kWallWireTemplate));
    EXPECT_EQ(store.FindNamedOutline(kWallWireTemplate)->size(), 7u);

    // Eight points: the cut-wall template is segments 0 and 2. A name starting with "-bool" is
    // a plain wall piece.
    std::vector<vector3df> eight = seven;
    eight.emplace_back(9, 9, 9);
    program.WriteBytes(Media("wall0.wir"), WirBytes(eight));
    AddWireOutline(store, Settings(1), AddNode("-bool墙面", NodeKindWall));
    EXPECT_FALSE(store.HasNamedOutline(kBoolWallWireTemplate));
    AddWireOutline(store, Settings(1), AddNode("墙面12-bool1", NodeKindWall));
    ASSERT_TRUE(store.HasNamedOutline(kBoolWallWireTemplate));
    const OutlinePoints expected{eight[0], eight[1], eight[4], eight[5]};
    EXPECT_EQ(*store.FindNamedOutline(kBoolWallWireTemplate), expected);
}

TEST_F(WireOutlineNodes, CrownLinesWithoutTheirFileDeriveTheTemplateOnce)
{
    AddWireOutline(store, Settings(1), AddNode("天花角线3", NodeKindCrownLine));
    ASSERT_TRUE(store.HasNamedOutline(kCrownLineWireTemplate));
    EXPECT_EQ(store.FindNamedOutline(kCrownLineWireTemplate)->size(), 48u);
    // The next crown line only asks: its own (different) mesh adds nothing.
    quvavr::MeshNode* strip = AddNode("天花角线4", NodeKindCrownLine, FlatStrip(1));
    AddWireOutline(store, Settings(1), strip);
    EXPECT_EQ(store.FindNamedOutline(kCrownLineWireTemplate)->size(), 48u);
    EXPECT_FALSE(store.HasMeshOutline(strip->getMesh()));
}

TEST_F(WireOutlineNodes, AnOutlineFileThatCannotBeReadIsReportedThenDerived)
{
    platform::ui::ScriptedUi ui;
    program.MakeFolder("\\lib\\box.wir");  // exists, but is no file
    quvavr::MeshNode* box = AddNode((program.Path().string() + "\\lib\\box.3ds").c_str(), NodeKindModel);
    AddWireOutline(store, Settings(1), box);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "读文件错。");
    EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");
    EXPECT_TRUE(store.HasMeshOutline(box->getMesh()));
}

TEST(WireOutlineFiles, OutlineFileBesideTheModel)
{
    EXPECT_EQ(OutlineFileOf("D:\\lib\\chair.3ds"), "D:\\lib\\chair.wir");
    EXPECT_EQ(OutlineFileOf("chair.3ds"), "\\chair.wir");
}

}  // namespace
}  // namespace lib3d
