// One material's part split off a node, a part model merged into a slot, and the buffer copy
// beneath both: every vertex keeps its place in the world.
#include "MaterialScene.h"

#include "lib3d/commands/materials/MeshMerge.h"
#include "lib3d/mesh/BufferCopies.h"
#include "lib3d/mesh/MeshBufferAccess.h"

#include <ISceneManager.h>

namespace {

using namespace lib3d;
using irr::core::vector3df;

class MeshMergeTest : public test::MaterialScene {
protected:
    // The world positions of the vertices of buffer `index` of the node.
    static std::vector<vector3df> WorldVertices(irr::scene::ISceneNode* node, irr::u32 index)
    {
        node->updateAbsolutePosition();
        irr::scene::IMeshBuffer* buffer = NodeMesh(node)->getMeshBuffer(index);
        std::vector<vector3df> points;
        for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i) {
            vector3df p = GetVertexPosition(*buffer, i);
            node->getAbsoluteTransformation().transformVect(p);
            points.push_back(p);
        }
        return points;
    }

    static void ExpectSamePoints(const std::vector<vector3df>& a, const std::vector<vector3df>& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a[i].equals(b[i], 1e-4f)) << i << ": " << a[i].X << "," << a[i].Y << "," << a[i].Z << " vs "
                                                  << b[i].X << "," << b[i].Y << "," << b[i].Z;
    }
};

TEST_F(MeshMergeTest, BufferCopyTurnsNormalsByTheInverseTranspose)
{
    irr::scene::SMeshBuffer buffer;
    buffer.Vertices.push_back(irr::video::S3DVertex({1, 2, 3}, {1, 1, 0}, 0xFF102030, {0.25f, 0.5f}));
    buffer.Indices.push_back(0);
    irr::core::matrix4 matrix;
    matrix.setScale({2, 1, 1});
    matrix.setTranslation({10, 0, 0});
    const auto copy = TransformedBufferCopy(buffer, matrix);
    const irr::video::S3DVertex* vertex = StandardVertex(*copy, 0);
    ASSERT_NE(vertex, nullptr);
    EXPECT_TRUE(vertex->Pos.equals({12, 2, 3}));
    // The plane x + y = c, stretched twice along x, has the normal (1/2, 1, 0).
    EXPECT_TRUE(vertex->Normal.equals(vector3df(0.5f, 1, 0).normalize(), 1e-5f));
    EXPECT_EQ(vertex->Color.color, 0xFF102030u);
    EXPECT_EQ(vertex->TCoords, irr::core::vector2df(0.25f, 0.5f));
}

TEST_F(MeshMergeTest, SplitKeepsWorldPositionsAndMaterials)
{
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 3);
    node->setName("C:\\models\\chest.3ds");
    node->setPosition({4, 0, 2});
    node->setRotation({0, 30, 0});
    node->setScale({2, 1, 1});
    controller.session.document.nodeList.push_back(node);
    for (std::size_t i = 0; i < 3; ++i)
        Slot(node, i).MaterialName = "m" + std::to_string(i);
    // Buffer 1 stands apart, so that its pivot differs from the node's.
    irr::scene::IMeshBuffer* moved = NodeMesh(node)->getMeshBuffer(1);
    for (irr::u32 i = 0; i < moved->getVertexCount(); ++i)
        StandardVertex(*moved, i)->Pos += vector3df(3, 1, 0);
    moved->recalculateBoundingBox();
    const auto before = WorldVertices(node, 1);
    const auto restBefore = WorldVertices(node, 2);

    irr::scene::ISceneNode* part = SplitOffMeshBuffer(controller.session, *node, 1);
    ASSERT_NE(part, nullptr);
    EXPECT_STREQ(part->getName(), "chest_1");
    EXPECT_EQ(Slot(part).MaterialName, "m1");
    ExpectSamePoints(WorldVertices(part, 0), before);
    EXPECT_FLOAT_EQ(part->getPosition().Y, 1);  // on its own bottom
    ASSERT_EQ(controller.session.document.nodeList.size(), 2u);
    irr::scene::ISceneNode* rest = controller.session.document.nodeList.front();
    EXPECT_STREQ(rest->getName(), "chest");
    ASSERT_EQ(quvavr::NodeMaterials(rest).size(), 2u);
    EXPECT_EQ(Slot(rest, 0).MaterialName, "m0");
    EXPECT_EQ(Slot(rest, 1).MaterialName, "m2");
    ExpectSamePoints(WorldVertices(rest, 1), restBefore);

    quvavr::MeshNode* single = AddNamedModel("one.3ds");
    EXPECT_EQ(SplitOffMeshBuffer(controller.session, *single, 0), nullptr);
}

TEST_F(MeshMergeTest, MergedPartSitsWhereTheSlotWasInTheTargetsFrame)
{
    quvavr::MeshNode* target = AddBox({0, 0, 0}, {2, 2, 2}, 2);
    target->setName("cabinet.3ds");
    target->setPosition({5, 0, 1});
    target->setScale({1, 2, 1});
    controller.session.document.nodeList.push_back(target);
    quvavr::SetNodeText(target, "Info", "PartsName=c");
    quvavr::MeshNode* part = AddBox({-1, -1, -1}, {1, 1, 1});
    part->setPosition({-3, 4, 0});
    part->setScale({0.5f, 0.5f, 0.25f});
    Slot(part).MaterialName = "handle";

    irr::scene::ISceneNode* merged = MergeNodeMeshes(controller.session, *target, 1, *part);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(Slot(merged, 1).MaterialName, "handle");
    EXPECT_EQ(quvavr::GetNodeText(merged, "Info"), "PartsName=c");
    // The part keeps its size in the world and is centred on the old slot: in the target's
    // frame (scaled 2 in y) it spans 0.5 x 0.25 x 0.25 about (1, 1, 1).
    const irr::core::aabbox3df box = NodeMesh(merged)->getMeshBuffer(1)->getBoundingBox();
    EXPECT_TRUE(box.getCenter().equals({1, 1, 1}, 1e-4f));
    EXPECT_TRUE(box.getExtent().equals({1, 0.5f, 0.5f}, 1e-4f));
    EXPECT_EQ(MergeNodeMeshes(controller.session, *target, 2, *part), nullptr);
}

}  // namespace
