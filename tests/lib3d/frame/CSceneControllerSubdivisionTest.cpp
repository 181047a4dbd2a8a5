// The subdivision after a load on flats made by code: a big flat grows by a bounded number of
// vertices, and a room with its lamp still gets every triangle down to the threshold.
#include "lib3d/commands/bands/Subdivision.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/mesh/SubdivisionPlan.h"
#include "lib3d/scene/models/LightNodes.h"
#include "tests/support/ControllerScene.h"

#include <IMesh.h>

namespace lib3d {
namespace {

using irr::core::vector3df;

class ControllerSubdivision : public test::ControllerScene {
protected:
    // One quad (two triangles) listed as a node and as structure, of the kind.
    irr::scene::ISceneNode* AddQuad(int kind, vector3df a, vector3df b, vector3df c, vector3df d)
    {
        const auto mesh = quvavr::test::MakeQuadMesh({a, b, c, d});
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get());
        quvavr::SetNodeKind(node, kind);
        controller.session.document.nodeList.push_back(node);
        controller.session.document.structureList.push_back(node);
        return node;
    }

    // Rooms of 4 m by 3 m in a row along x, 2.8 m high: floor, ceiling and the front wall.
    // Returns each room's wall.
    std::vector<irr::scene::ISceneNode*> AddFlat(int rooms)
    {
        std::vector<irr::scene::ISceneNode*> walls;
        for (int i = 0; i < rooms; ++i) {
            const float x0 = 40.0f * static_cast<float>(i);
            const float x1 = x0 + 40.0f;
            AddQuad(NodeKindFloor, {x0, 0, 0}, {x1, 0, 0}, {x1, 0, 30}, {x0, 0, 30});
            AddQuad(NodeKindCeiling, {x0, 28, 0}, {x1, 28, 0}, {x1, 28, 30}, {x0, 28, 30});
            walls.push_back(AddQuad(NodeKindWall, {x0, 0, 0}, {x1, 0, 0}, {x1, 28, 0}, {x0, 28, 0}));
        }
        return walls;
    }

    std::size_t SceneVertices() const
    {
        std::size_t count = 0;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            count += NodeMesh(node)->getMeshBuffer(0)->getVertexCount();
        return count;
    }

    static float LargestArea(irr::scene::ISceneNode* node)
    {
        const irr::scene::IMeshBuffer& buffer = *NodeMesh(node)->getMeshBuffer(0);
        float largest = 0.0f;
        for (irr::u32 i = 0; i + 2 < buffer.getIndexCount(); i += 3)
            largest = std::max(largest, TriangleArea(StandardVertex(buffer, IndexAt(buffer, i))->Pos,
                                                     StandardVertex(buffer, IndexAt(buffer, i + 1))->Pos,
                                                     StandardVertex(buffer, IndexAt(buffer, i + 2))->Pos));
        return largest;
    }

    void AddLamp(vector3df position)
    {
        ASSERT_TRUE(AddLightNode(Scene(), controller.session.document.lights, nullptr, position,
                                 irr::video::SColorf(1, 1, 1), 100.0f, ""));
    }
};

TEST_F(ControllerSubdivision, BigFlatGrowsWithinTheBudget)
{
    const std::vector<irr::scene::ISceneNode*> walls = AddFlat(200);
    std::size_t asked = 0;
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        asked += PredictNodeSubdivisionGrowth(node, quvavr::GetNodeKind(node) == NodeKindWall ? 1.0f : 25.0f);
    const std::size_t built = SceneVertices();
    SubdivideLoadedScene(controller.session, 25.0f, true);
    const std::size_t grown = SceneVertices() - built;
    EXPECT_LE(grown, SubdivisionBudget(built));
    EXPECT_GT(asked, 5 * SubdivisionBudget(built));  // what the budget saved
    // Without a lamp every room is treated alike, and each still gets finer.
    for (irr::scene::ISceneNode* wall : {walls.front(), walls.back()})
        EXPECT_GT(NodeMesh(wall)->getMeshBuffer(0)->getVertexCount(), 4u);
    EXPECT_EQ(controller.session.document.wallRecordList.size(), walls.size());
}

TEST_F(ControllerSubdivision, LitRoomsKeepTheDetailTheirLightsNeed)
{
    // One room alone: everything down to its threshold.
    const std::vector<irr::scene::ISceneNode*> single = AddFlat(1);
    AddLamp({20, 26, 15});
    SubdivideLoadedScene(controller.session, 25.0f, true);
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        EXPECT_LE(LargestArea(node), quvavr::GetNodeKind(node) == NodeKindWall ? 1.0f : 25.0f);

    // In a big flat the lamp's room keeps its detail and the far end gives way.
    controller.session.document.nodeList.clear();
    controller.session.document.structureList.clear();
    const std::vector<irr::scene::ISceneNode*> walls = AddFlat(200);
    SubdivideLoadedScene(controller.session, 25.0f, true);
    EXPECT_LE(LargestArea(walls.front()), 1.0f);
    EXPECT_GT(LargestArea(walls.back()), 1.0f);
}

}  // namespace
}  // namespace lib3d
