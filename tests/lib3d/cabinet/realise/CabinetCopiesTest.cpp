// Copy, mirror and the property panel on a realised wardrobe of the null-driver room: a body
// copies its whole composition one width beside itself, only a hinged door mirrors, and the
// panel's height moves the composition with its nodes.
#include "tests/lib3d/cabinet/realise/CabinetHostFixture.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "protocol/HostProtocol.h"

#include <cmath>

namespace lib3d::test {
namespace {

// The fixture builds the wardrobe afresh for each test, which then selects a node by writing it
// into the session, sends one scene command through the controller and checks placements, the undo
// list or the message boxes. BodyNode gives the node of a side board, which the commands take as
// standing for the whole composition; it is null if the board is missing or has no node, so
// callers assert it first.
class CabinetCopiesTest : public CabinetHostTest {
protected:
    void SetUp() override
    {
        CabinetHostTest::SetUp();
        BuildWardrobe();
    }

    // A board node of the wardrobe's body.
    irr::scene::ISceneNode* BodyNode()
    {
        CCabinetPart* side = FindPart(Wardrobe(), "左侧板");
        return side ? side->sceneNode : nullptr;
    }
};

TEST_F(CabinetCopiesTest, BodyCopiesItsCompositionOneWidthBeside)
{
    irr::scene::ISceneNode* node = BodyNode();
    ASSERT_NE(node, nullptr);
    ASSERT_NE(Realiser().FindCabinetGroupOfNode(node), nullptr);
    controller.session.selection.node = node;
    const std::size_t undo = controller.session.undo.texts.size();
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandCopyInPlace, ""));
    ASSERT_EQ(Lists().compositions.size(), 2u);
    const ObjectPlacement& source = Lists().compositions[0]->placement;
    const ObjectPlacement& copy = Lists().compositions[1]->placement;
    // The distance is measured in the plan, so the check holds whichever way the wardrobe is
    // turned; the copy may lie on either side.
    EXPECT_NEAR(std::hypot(copy.PositionX - source.PositionX, copy.PositionY - source.PositionY), source.SizeX, 1.0);
    EXPECT_EQ(copy.SizeX, source.SizeX);
    EXPECT_GT(controller.session.undo.texts.size(), undo);
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(CabinetCopiesTest, OnlyAHingedDoorMirrors)
{
    CSlidingDoor* door = FindDoor(Wardrobe());
    ASSERT_NE(door, nullptr);
    controller.session.selection.node = door->PanelParts.front()->sceneNode;
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandMirror, ""));
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "只有掩门才能镜像。");
    EXPECT_EQ(ui.Records()[0].message.caption, "提示");
}

TEST_F(CabinetCopiesTest, PanelHeightMovesTheCompositionAndItsNodes)
{
    irr::scene::ISceneNode* node = BodyNode();
    ASSERT_NE(node, nullptr);
    controller.session.selection.node = node;
    CComposeGroup& wardrobe = Wardrobe();
    const float before = node->getPosition().Y;
    // The current size is sent back with the new height so that only zpos changes.
    const std::string size = "width=" + std::to_string(static_cast<int>(wardrobe.placement.SizeX)) + "&length="
                             + std::to_string(static_cast<int>(wardrobe.placement.SizeY)) + "&height="
                             + std::to_string(static_cast<int>(wardrobe.placement.SizeZ));
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandPlaceFromParams, size + "&zpos=100"));
    EXPECT_EQ(wardrobe.placement.PositionZ, 100.0);
    // 100 mm are 1 scene unit, and plan height is the scene's Y. The same node is read before and
    // after, so the command has to move existing nodes, not replace them.
    EXPECT_NEAR(node->getPosition().Y - before, 1.0f, 1e-3);
    EXPECT_TRUE(ui.Records().empty());
}

}  // namespace
}  // namespace lib3d::test
