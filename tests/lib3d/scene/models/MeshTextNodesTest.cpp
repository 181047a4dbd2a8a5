// A mesh text gives a mesh only when every buffer carries all four lists, of equal lengths,
// with faces that name its own vertices; its pairs may be joined by "$" or "&".
#include "ModelScene.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/models/MeshTextNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Lists hold items parted by ";" with components parted by ",". The triangle spans 2 in x, 0 in y
// and 4 in z, which the box and scale checks below rely on.
const std::string Triangle =
    "vertex=0,0,0;2,0,0;0,0,4$normal=0,1,0;0,1,0;0,1,0$uv=0,0;1,0;0,1$face=0,1,2";
// Differs from Triangle in positions, normals and face order, so data taken from the wrong buffer
// is noticed.
const std::string RaisedTriangle =
    "vertex=0,1,0;1,1,0;0,3,1&normal=0,0,1;0,0,1;0,0,1&uv=0,0;1,0;0,1&face=0,2,1";

TEST(MeshRecordText, AcceptsOnlyCompleteBuffers)
{
    // Buffers are parted by "|", and one bad buffer refuses the whole text even when the others
    // are complete. Four keys with empty lists count as complete, since all lengths are 0, while
    // an empty text has no keys and is refused. With one vertex only index 0 is valid, so both 1
    // and -1 are refused.
    const struct {
        const char* name;
        std::string text;
        int buffers;  // -1: refused
    } cases[] = {
        {"pairs joined by $", Triangle, 1},
        {"pairs joined by &", RaisedTriangle, 1},
        {"two buffers", Triangle + "|" + RaisedTriangle, 2},
        {"empty buffer", "vertex=$normal=$uv=$face=", 1},
        {"empty text", "", -1},
        {"second without uv", Triangle + "|vertex=0,0,0$normal=0,1,0$face=0", -1},
        {"fewer normals", "vertex=0,0,0;1,0,0$normal=0,1,0$uv=0,0;1,0$face=0,1,0", -1},
        {"short vertex item", "vertex=0,0;1,0,0$normal=0,1,0;0,1,0$uv=0,0;1,0$face=0,1,0", -1},
        {"face past the vertices", "vertex=0,0,0$normal=0,1,0$uv=0,0$face=0,0,1", -1},
        {"negative face", "vertex=0,0,0$normal=0,1,0$uv=0,0$face=0,0,-1", -1},
        {"empty item between", Triangle + "||" + Triangle, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = BuildMeshFromRecordText(c.text);
        // Stops the test on a mismatch, so the buffer count below is compared only for texts that
        // should be accepted.
        ASSERT_EQ(mesh.get() != nullptr, c.buffers >= 0);
        if (mesh) {
            EXPECT_EQ(mesh->getMesh(0)->getMeshBufferCount(), static_cast<irr::u32>(c.buffers));
        }
    }
}

TEST(MeshRecordText, BuffersHoldTheListsInOrder)
{
    const auto mesh = BuildMeshFromRecordText(Triangle + "|" + RaisedTriangle);
    ASSERT_TRUE(mesh);
    irr::scene::IMeshBuffer& second = *mesh->getMesh(0)->getMeshBuffer(1);
    ASSERT_EQ(second.getVertexCount(), 3u);
    ASSERT_EQ(second.getIndexCount(), 3u);
    const irr::video::S3DVertex& v = *StandardVertex(second, 2);
    EXPECT_EQ(v.Pos, vector3df(0, 3, 1));
    EXPECT_EQ(v.Normal, vector3df(0, 0, 1));
    EXPECT_EQ(v.TCoords, irr::core::vector2df(0, 1));
    // The text carries no colours, so vertices get this opaque light grey.
    EXPECT_EQ(v.Color, irr::video::SColor(0xFFC0C0C0));
    // The face is "0,2,1", so its second index is 2; the order of the text, and with it the
    // winding, is kept.
    EXPECT_EQ(IndexAt(second, 1), 2u);
    const irr::core::aabbox3df box = mesh->getBoundingBox();
    EXPECT_EQ(box.MinEdge, vector3df(0, 0, 0));
    // The box joins both buffers: the first reaches (2, 0, 4) and the second (1, 3, 1), which
    // gives (2, 3, 4).
    EXPECT_EQ(box.MaxEdge, vector3df(2, 3, 4));

    const auto empty = BuildMeshFromRecordText("vertex=$normal=$uv=$face=");
    ASSERT_TRUE(empty);
    // A buffer without vertices has its box at the origin.
    EXPECT_EQ(empty->getMesh(0)->getMeshBuffer(0)->getBoundingBox().MaxEdge, vector3df(0, 0, 0));
}

class MeshTextNodesTest : public test::ModelScene {};

TEST_F(MeshTextNodesTest, NodeIsNamedPlacedSizedAndListed)
{
    SceneBuild& target = Target();
    ASSERT_TRUE(AddMeshTextNode(target, Triangle, "柜体", {1, 2, 3}, {4, 6, 5}, 90));
    ASSERT_EQ(nodeList.size(), 1u);
    irr::scene::ISceneNode* node = nodeList[0];
    EXPECT_STREQ(node->getName(), "柜体");
    EXPECT_EQ(node->getID(), 1);
    EXPECT_EQ(node->getParent(), &Root());
    EXPECT_EQ(node->getPosition(), vector3df(1, 2, 3));
    // The mesh is 2 wide, flat (extent 0 counts as 1) and 4 deep; size is (width, depth, height).
    EXPECT_EQ(node->getScale(), vector3df(2, 5, 1.5f));
    EXPECT_EQ(node->getRotation(), vector3df(0, 90, 0));
    EXPECT_EQ(quvavr::GetNodeKind(node), NodeKindModel);
    EXPECT_TRUE(quvavr::NodeMaterials(node)[0].BilinearFilter);
}

TEST_F(MeshTextNodesTest, RefusedTextsAddNothing)
{
    SceneBuild& target = Target();
    EXPECT_FALSE(AddMeshTextNode(target, "", "a", {}, {1, 1, 1}, 0));
    // The text is good here; the width of 0 alone is enough for a refusal.
    EXPECT_FALSE(AddMeshTextNode(target, Triangle, "a", {}, {0, 1, 1}, 0));
    EXPECT_FALSE(AddMeshTextNode(target, "vertex=0,0,0", "a", {}, {1, 1, 1}, 0));
    EXPECT_FALSE(AddMeshTextNode(target, Triangle + "|vertex=$normal=$face=", "a", {}, {1, 1, 1}, 0));
    EXPECT_TRUE(nodeList.empty());
    // Refusal must also leave no half-made node under the root, not just keep the list empty.
    EXPECT_EQ(Root().getChildren().size(), 0u);
}

}  // namespace
