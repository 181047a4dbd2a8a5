// The cabinet commands on the selected group's bay: 5176 tells the host the group's distances
// (never for a body member), 5177 sets a board at a distance from a side, 5181 fits a group
// (never the body); with nothing selected each only draws its frame.
#include "tests/lib3d/cabinet/realise/BayCabinet.h"

#include "protocol/HostProtocol.h"

namespace lib3d::test {
namespace {

class BayCommandsTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        BuildCabinet();
        Realise(*cabinet);
    }

    void Select(const CGuiGroup* group)
    {
        controller.session.selection.node = group ? group->Child(0)->sceneNode : nullptr;
        controller.session.hostChannel.hostCommandText.clear();
    }
};

TEST_F(BayCommandsTest, PositionTextGoesToTheHostForAGroupWithABay)
{
    struct Case {
        const CGuiGroup* selected;
        std::string posted;
    };
    const Case cases[] = {
        {drawer, "command=SendGuiPos&left=0&right=0&up=882&down=0&width=473&length=300"},
        {body, ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posted);
        Select(c.selected);
        EXPECT_TRUE(controller.SceneCommand(protocol::CommandBayPosition, ""));
        EXPECT_EQ(controller.session.hostChannel.hostCommandText, c.posted);
    }
    // The first multi-selected node stands in for a missing selection.
    Select(nullptr);
    controller.session.selection.nodes = {drawer->Child(1)->sceneNode};
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandBayPosition, ""));
    EXPECT_NE(controller.session.hostChannel.hostCommandText, "");
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(BayCommandsTest, OffsetAndFitMoveTheSelectedGroupOnly)
{
    Select(leftShelf);
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandBoardOffsetInBay, "type=1&dis=300"));
    EXPECT_NEAR(leftShelf->placement.PositionZ, 618, 0.01);

    drawer->placement.SizeX = 300;
    drawer->AlignX = 1;
    Select(drawer);
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandFitToBay, ""));
    EXPECT_NEAR(drawer->placement.SizeX, 473, 0.01);

    const double bodyHeight = body->placement.SizeZ;
    body->placement.SizeZ = 1000;
    Select(body);
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandFitToBay, ""));
    EXPECT_EQ(body->placement.SizeZ, 1000);
    body->placement.SizeZ = bodyHeight;

    Select(nullptr);
    for (const int id : {protocol::CommandBoardOffsetInBay, protocol::CommandFitToBay})
        EXPECT_TRUE(controller.SceneCommand(id, "type=1&dis=10")) << id;
    EXPECT_NEAR(leftShelf->placement.PositionZ, 618, 0.01);
    EXPECT_TRUE(ui.Records().empty());
}

}  // namespace
}  // namespace lib3d::test
