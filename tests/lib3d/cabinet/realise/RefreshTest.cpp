// Part nodes following the model: visibility by size, the drag's light refresh, turns inside
// turned groups, model files swapped in their node-group place, and bar offsets in racks.
#include "CabinetTrees.h"

#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/realise/ShapeNodes.h"
#include "lib3d/records/TextMatch.h"
#include "quvavr/IrrPtr.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <SMesh.h>
#include <SMeshBuffer.h>

#include <functional>
#include <tuple>
#include <vector>

namespace lib3d::test {
namespace {

using RefreshTest = CabinetTreeTest;

// Changes a part's sizes, turn or file, or damages its node, then refreshes and checks that the
// node follows the model again. RefreshPartNode is the full refresh, while UpdatePartNodeTransform
// is the light one used during a drag. The tests realise a group first, since a refresh works on a
// node that already exists. Hidden looks at the node's first material slot alone and answers false
// for a node without materials; it is checked beside the part's visible flag because the two can
// differ.
bool Hidden(irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    return !materials.empty() && materials[0].Hidden;
}

TEST_F(RefreshTest, ANodeIsHiddenWhileItsPartHasNoSizeAndShownOnceWhenItHasOne)
{
    BuildPlan();
    CGuiGroup& group = AddGroup(AddComposition(), "柜");
    CPanelPart& shelf = AddPart(group, "层板", 564, 560, 18);
    ASSERT_NE(Realiser().RealiseCabinetGroup(group, false), nullptr);
    irr::scene::ISceneNode* node = shelf.sceneNode;

    // One size of 0 is enough to hide the part, even though the other two are still there.
    shelf.placement.SizeZ = 0;
    Realiser().RefreshPartNode(shelf, true);
    EXPECT_EQ(shelf.visible, 0);
    EXPECT_TRUE(Hidden(node));

    shelf.placement.SizeZ = 10;
    Realiser().RefreshPartNode(shelf, true);
    EXPECT_EQ(shelf.visible, 1);
    EXPECT_FALSE(Hidden(node));
    // Shown once: a later refresh of the same sizes leaves a node hidden by others alone.
    controller.session.SetNodeHidden(node, true);
    Realiser().RefreshPartNode(shelf, true);
    EXPECT_TRUE(Hidden(node));

    // While dragging, a depth of 0 is drawn 1 mm deep, and the node stays hidden.
    shelf.placement.SizeY = 0;
    Realiser().UpdatePartNodeTransform(shelf, true);
    ASSERT_NE(NodeShape(node), nullptr);
    // The sizes 564, 0 and 10 mm are divided by 100, with the 0 first raised to 1 mm, which gives
    // 5.64, 0.01 and 0.1.
    EXPECT_EQ(NodeShape(node)->vector, irr::core::vector3df(5.64f, 0.01f, 0.1f));
    EXPECT_TRUE(Hidden(node));
}

// A board's mesh as drawn: each vertex's place, normal and texture point, and the triangles.
using MeshCopy = std::tuple<std::vector<irr::core::vector3df>, std::vector<irr::core::vector3df>,
                            std::vector<irr::core::vector2df>, std::vector<irr::u16>>;

// Copies the values, so that the result can still be compared after the node's mesh has been
// changed or replaced. It reads only the first buffer and takes its vertices to be of the standard
// type.
MeshCopy CopyMesh(irr::scene::ISceneNode* node)
{
    irr::scene::IMeshBuffer& buffer = *quvavr::AsMeshNode(node)->getMesh()->getMeshBuffer(0);
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(buffer.getVertices());
    MeshCopy copy;
    for (irr::u32 i = 0; i < buffer.getVertexCount(); ++i) {
        std::get<0>(copy).push_back(vertices[i].Pos);
        std::get<1>(copy).push_back(vertices[i].Normal);
        std::get<2>(copy).push_back(vertices[i].TCoords);
    }
    std::get<3>(copy).assign(buffer.getIndices(), buffer.getIndices() + buffer.getIndexCount());
    return copy;
}

TEST_F(RefreshTest, ARefreshGivesTheBoardTheMeshOfItsSizeWhateverChangedItSince)
{
    BuildPlan();
    CGuiGroup& group = AddGroup(AddComposition(), "柜");
    CPanelPart& shelf = AddPart(group, "层板", 564, 560, 18);
    ASSERT_NE(Realiser().RealiseCabinetGroup(group, false), nullptr);
    const MeshCopy built = CopyMesh(shelf.sceneNode);
    // Both helpers ask the node again at each call, because a row or a refresh can replace the
    // mesh and a kept pointer would then be stale.
    const auto buffer = [&] { return quvavr::AsMeshNode(shelf.sceneNode)->getMesh()->getMeshBuffer(0); };
    const auto firstVertex = [&] { return static_cast<irr::video::S3DVertex*>(buffer()->getVertices()); };
    // Each row spoils the mesh in another way and relies on the refresh of the row before to have
    // restored it. Edits made in place call setDirty, which is how Irrlicht learns that a buffer's
    // contents have changed.
    const struct {
        const char* change;
        std::function<void()> make;
    } rows[] = {
        {"nothing", [] {}},
        {"a texture fit", [&] { firstVertex()->TCoords *= 2.0f; buffer()->setDirty(); }},
        {"a corner moved", [&] { firstVertex()->Pos.Y += 1.0f; buffer()->setDirty(); }},
        {"triangles dropped", [&] {
             // Three indices leave a single triangle while the vertices stay untouched, so a check
             // of the vertices alone would miss this change.
             static_cast<irr::scene::SMeshBuffer*>(buffer())->Indices.set_used(3);
             buffer()->setDirty(irr::scene::EBT_INDEX);
         }},
        {"a new mesh", [&] {
             quvavr::IrrPtr<irr::scene::SMeshBuffer> empty(new irr::scene::SMeshBuffer);
             quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
             // The mesh takes its own reference to the buffer, and the node below one to the mesh,
             // so both outlive the local pointers.
             mesh->addMeshBuffer(empty.get());
             quvavr::AsMeshNode(shelf.sceneNode)->setMesh(mesh.get());
         }},
        {"a size changed and back", [&] {
             shelf.placement.SizeX = 300;
             Realiser().RefreshPartNode(shelf, true);
             // Shows that the refresh at 300 mm really changed the mesh; without this check, a
             // refresh that did nothing would pass the row.
             EXPECT_NE(CopyMesh(shelf.sceneNode), built);
             // Only the model goes back to 564 here; the refresh in the loop below has to bring
             // the mesh after it.
             shelf.placement.SizeX = 564;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        row.make();
        Realiser().RefreshPartNode(shelf, true);
        EXPECT_EQ(CopyMesh(shelf.sceneNode), built);
    }
}

TEST_F(RefreshTest, APartTurnedInsideAGroupTurnedAboutXTakesTheCombinedTurn)
{
    BuildPlan();
    const struct {
        double groupX;
        // In a group turned only about its upright axis the angles simply add up, 20 + 30 = 50,
        // about the scene's Y. Once the group is tipped by 90 about X the axes differ, and the
        // turn has to come from multiplied matrices.
        double groupZ;
    } rows[] = {{90, 0}, {0, 20}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.groupX);
        CGuiGroup& group = AddGroup(AddComposition(), "柜");
        group.RotationX = row.groupX;
        group.placement.RotationZ = row.groupZ;
        CPanelPart& board = AddPart(group, "斜板", 300, 18, 300);
        board.placement.RotationZ = 30;
        ASSERT_NE(Realiser().RealiseCabinetGroup(group, false), nullptr);
        const irr::core::vector3df turn = board.sceneNode->getRotation();
        if (row.groupX != 0) {
            // The order runs from the outermost level to the part and cannot be changed, since
            // products of turns depend on it.
            const irr::core::vector3df combined =
                (PartLevelTransform(*group.parent) * PartLevelTransform(group) * PartLevelTransform(board))
                    .getRotationDegrees();
            EXPECT_TRUE(turn.equals(combined, 0.01f)) << turn.X << "," << turn.Y << "," << turn.Z;
        } else {
            EXPECT_TRUE(turn.equals({0, 50, 0}, 0.01f)) << turn.X << "," << turn.Y << "," << turn.Z;
        }
    }
}

TEST_F(RefreshTest, AModelWhoseFileChangesGetsANewNodeInTheOldOnesPlace)
{
    BuildPlan();
    CGuiGroup& group = AddGroup(AddComposition(), "柜");
    AddPart(group, "左侧板", 18, 580, 2400);
    CModelPart& rail = AddModel(group, "挂衣杆", BoxModel("rail.3ds"), 500);
    AddPart(group, "右侧板", 18, 580, 2400);
    ASSERT_NE(Realiser().RealiseCabinetGroup(group, false), nullptr);
    irr::scene::ISceneNode* old = rail.sceneNode;
    const irr::core::vector3df place = old->getPosition();

    // A file that is nowhere changes nothing.
    rail.modelfile = "/nowhere/rail.3ds";
    // The new height is there to show that the whole refresh is given up when the file is missing:
    // the node does not even move to 1800.
    rail.placement.PositionZ = 1800;
    Realiser().RefreshPartNode(rail, true);
    EXPECT_EQ(rail.sceneNode, old);
    EXPECT_EQ(old->getPosition(), place);

    rail.modelfile = BoxModel("rail2.3ds");
    Realiser().RefreshPartNode(rail, true);
    // From here on the old pointer serves only for comparing addresses, since its node may already
    // be gone.
    ASSERT_NE(rail.sceneNode, old);
    EXPECT_EQ(group.nodeGroup->nodes.size(), 3u);
    // The new node takes index 1, between the two side boards, and is not added at the end, so the
    // node group keeps the order of the parts.
    EXPECT_EQ(group.nodeGroup->nodes[1], rail.sceneNode);
    EXPECT_FALSE(Listed(controller.session.document.nodeList, old));
    EXPECT_TRUE(Listed(controller.session.document.nodeList, rail.sceneNode));
}

TEST_F(RefreshTest, ARackBarTakesItsOffsetFromTheRefreshAndABarOutsideOneOnCreation)
{
    BuildPlan();
    // The offset of 20 mm becomes 0.2 scene units. Only a rack's bar without a section comes out
    // of realising with 0, as no separate refresh follows here; a rack's bar with a section and a
    // bar in an ordinary cabinet have the offset at once.
    const struct {
        const char* kind;
        bool section;
        float offset;
    } rows[] = {{"酒格架", false, 0.0f}, {"酒格架", true, 0.2f}, {"柜体", false, 0.2f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.kind) + (row.section ? " with section" : ""));
        CGuiGroup& group = AddGroup(AddComposition(), "架", row.kind);
        CVbarPart& bar = AddPart<CVbarPart>(group, "格条", 40, 20, 600);
        if (row.section) {
            // The corners run (0, 0), (40, 0), (40, 20), (0, 20), the bar's own width by depth;
            // the coordinates not set here rely on a new vertex starting at 0.
            ShapeVertex a, b, c, d;
            b.x = 40;
            c.x = 40;
            c.y = 20;
            d.y = 20;
            bar.shapedata = {a, b, c, d};
        }
        // The offset has to be set before the group is realised, as the shape is read straight
        // afterwards.
        bar.Offset = 20;
        (void)Realiser().RealiseCabinetGroup(group, false);
        ASSERT_NE(NodeShape(bar.sceneNode), nullptr);
        EXPECT_FLOAT_EQ(NodeShape(bar.sceneNode)->offset, row.offset);
    }
}

}  // namespace
}  // namespace lib3d::test
