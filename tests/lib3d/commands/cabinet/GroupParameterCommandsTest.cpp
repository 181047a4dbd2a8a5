// The group parameter commands on a null-driver wardrobe: 5208 sets one value of a group (a
// valance keeps its top edge, a wine rack takes none) or its name and alignments; 5231 keeps a
// composition variable within its bounds, both bounds included; 5232 gives a group a material;
// 5240 turns a space's divider into two boards and back.
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include <string>

namespace lib3d::test {
namespace {

class GroupParameterCommandsTest : public CabinetTreeTest {
protected:
    // A wardrobe 1200 x 600 x 2400 whose variables size it: a body with two sides and a
    // divider at x 600 sized by the space variable S1, a drawer, a valance at z 2000 and a rack.
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        CComposeGroup& wardrobe = AddComposition();
        wardrobe.variables = {{"W", "宽度", "", 1200, "600", "2400", "", ""},
                              {"H", "高度", "", 2400, "", "", "", ""},
                              {"D", "深度", "", 600, "", "", "", ""},
                              {"MT", "板厚", "", 18, "", "", "", ""},
                              {"S1", "中侧", "", 18, "", "", "", "2"}};
        body = &AddGroup(wardrobe, "柜体");
        body->variables = wardrobe.variables;  // a body holds its composition's variables
        AddPart(*body, "左侧板", 18, 600, 2400);
        AddPart(*body, "右侧板", 18, 600, 2400).fx = "W-18";
        divider = &AddPart(*body, "中侧板", 18, 600, 2364);
        divider->fx = "600";
        divider->fz = "18";
        divider->fsx = "S1";
        drawer = &AddGroup(wardrobe, "抽屉", "抽屉");
        AddPart(*drawer, "面板", 564, 18, 200);
        valance = &AddGroup(wardrobe, "帘头", "帘头");
        valance->placement.PositionZ = 2000;
        valance->placement.SizeZ = 300;
        AddPart(*valance, "帘头板", 1200, 18, 300).fsz = "H";
        rack = wardrobe.AddChild(std::make_unique<CWineRack>());
        rack->GoodsType = "酒格架";
        rack->placement.SizeZ = 600;
        AddPart(*rack, "格板", 300, 300, 18);
        ASSERT_EQ(Realiser().RealiseComposition(wardrobe, false), 4);
        composition = &wardrobe;
        counter = FrameCounterNode::AddTo(Scene());
    }

    std::string NodeOf(const CGuiGroup& group)
    {
        return "NodeID=" + std::to_string(controller.Engine()->Extras().Nodes().HandleOf(group.Child(0)->sceneNode).v);
    }

    // The frames the command drew, and its answer.
    std::pair<int, bool> Run(int id, const std::string& text)
    {
        const int before = counter->frames;
        const bool answer = controller.SceneCommand(id, text);
        return {counter->frames - before, answer};
    }

    double Var(const CGuiGroup& group, const char* name)
    {
        double value = -1;
        return group.GetVarValue(name, value) ? value : -1;
    }

    CComposeGroup* composition = nullptr;
    CGuiGroup* body = nullptr;
    CCabinetPart* divider = nullptr;
    CGuiGroup* drawer = nullptr;
    CGuiGroup* valance = nullptr;
    CGuiGroup* rack = nullptr;
    FrameCounterNode* counter = nullptr;
};

TEST_F(GroupParameterCommandsTest, AGroupValueIsSetThenEvaluatedAndDrawn)
{
    const auto refused = std::pair(0, false);
    EXPECT_EQ(Run(protocol::CommandGroupValue, "Param=width,700"), refused);            // no node
    EXPECT_EQ(Run(protocol::CommandGroupValue, "NodeID=999999&Param=width,700"), refused);
    EXPECT_EQ(Run(protocol::CommandGroupValue, NodeOf(*rack) + "&Param=height,300"), refused);
    EXPECT_EQ(rack->placement.SizeZ, 600);

    const auto drawn = std::pair(1, true);
    EXPECT_EQ(Run(protocol::CommandGroupValue, NodeOf(*drawer) + "&Param=width,700"), drawn);
    EXPECT_EQ(drawer->placement.SizeX, 700);
    EXPECT_EQ(Var(*drawer, "W"), 700);
    EXPECT_EQ(Run(protocol::CommandGroupValue, NodeOf(*drawer) + "&Param=posz,50"), drawn);
    EXPECT_EQ(drawer->placement.PositionZ, 50);
    EXPECT_EQ(Run(protocol::CommandGroupValue, NodeOf(*drawer) + "&Param=az,90"), drawn);
    EXPECT_EQ(drawer->placement.RotationZ, 90);
    // A formula is kept and evaluated against the composition at once.
    EXPECT_EQ(Run(protocol::CommandGroupValue, NodeOf(*drawer) + "&Param=fx,W-700"), drawn);
    EXPECT_EQ(drawer->fx, "W-700");
    EXPECT_EQ(drawer->placement.PositionX, 500);
    EXPECT_EQ(Run(protocol::CommandGroupValue, NodeOf(*drawer) + "&Param=nothing,1"), drawn);

    // Without Param: name, base material, alignments and move type; an empty key changes nothing.
    EXPECT_EQ(Run(protocol::CommandGroupValue, NodeOf(*drawer) + "&Name=新抽屉&BaseMat=M9&BaseName=橡木&AlignX=-1&AlignZ=1&MoveType=2"),
              drawn);
    EXPECT_EQ(drawer->placement.ObjectName, "新抽屉");
    EXPECT_EQ(drawer->Child(0)->BaseMat, "M9");
    EXPECT_EQ(drawer->Child(0)->BaseName, "橡木");
    EXPECT_EQ(drawer->AlignX, -1);
    EXPECT_EQ(drawer->AlignY, 0);
    EXPECT_EQ(drawer->AlignZ, 1);
    EXPECT_EQ(drawer->MoveType, 2);
}

TEST_F(GroupParameterCommandsTest, AValanceKeepsItsTopEdge)
{
    // From z 2000 and 300 high the top edge stays at 2300; a height formula follows the new
    // place from the composition's height.
    const struct {
        const char* fz;
        double height;
        double z;
        const char* fzAfter;
    } cases[] = {
        {"", 200, 2100, ""},
        {"2000", 100, 2200, "H-200"},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.height);
        valance->placement.PositionZ = 2000;
        valance->placement.SizeZ = 300;
        valance->fz = step.fz;
        EXPECT_EQ(Run(protocol::CommandGroupValue, NodeOf(*valance) + "&Param=height," + std::to_string(int(step.height))),
                  std::pair(1, true));
        EXPECT_EQ(valance->placement.SizeZ, step.height);
        EXPECT_EQ(valance->placement.PositionZ, step.z);
        EXPECT_EQ(valance->fz, step.fzAfter);
        EXPECT_EQ(Var(*valance, "H"), step.height);
    }
}

TEST_F(GroupParameterCommandsTest, ACompositionValueKeepsWithinItsBounds)
{
    const std::string node = NodeOf(*drawer);
    const struct {
        const char* param;
        std::pair<int, bool> end;
        double width;
        const char* message;
    } steps[] = {
        {"W,600", {1, true}, 600, nullptr},  // a bound itself is accepted
        {"W,2400", {1, true}, 2400, nullptr},
        {"W,599", {0, false}, 2400, "提示:值超出最小值600"},
        {"W,2400.5", {0, false}, 2400, "提示:值超出最大值2400"},
        {"W,1500", {1, true}, 1500, nullptr},
        {"", {1, true}, 1500, nullptr},
        {"NEW,5", {1, true}, 1500, nullptr},  // no variable: no bounds, and it is added
    };
    std::vector<std::string> messages;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.param);
        EXPECT_EQ(Run(protocol::CommandCompositionValue, node + "&Param=" + step.param), step.end);
        EXPECT_EQ(Var(*composition, "W"), step.width);
        EXPECT_EQ(composition->placement.SizeX, step.width);
        if (step.message)
            messages.push_back(step.message);
    }
    EXPECT_EQ(Var(*composition, "NEW"), 5);
    EXPECT_EQ(Messages(), messages);
    // The body's right side followed the width.
    EXPECT_EQ(body->Child(1)->placement.PositionX, 1500 - 18);

    EXPECT_EQ(Run(protocol::CommandCompositionValue, node + "&Param=posz,120"), std::pair(1, true));
    EXPECT_NEAR(composition->placement.PositionZ, 120, 0.01);
    EXPECT_EQ(Run(protocol::CommandCompositionValue, "NodeID=999999&Param=W,700"), std::pair(1, true));
    EXPECT_EQ(Var(*composition, "W"), 1500);
}

TEST_F(GroupParameterCommandsTest, AGroupTakesAMaterial)
{
    EXPECT_EQ(Run(protocol::CommandGroupMaterial, NodeOf(*drawer) + "&MatWidth=800"), std::pair(0, false));
    EXPECT_EQ(Run(protocol::CommandGroupMaterial, NodeOf(*drawer) + "&MatFile=oak.jpg&MatWidth=800&MatHeight=400"),
              std::pair(1, true));
    for (const CCabinetPart* part : std::vector<const CCabinetPart*>{drawer, drawer->Child(0)}) {
        EXPECT_EQ(part->material.imagefile, "oak.jpg");
        EXPECT_EQ(part->material.width, 800);
        EXPECT_EQ(part->material.height, 400);
    }
    EXPECT_NE(body->Child(0)->material.imagefile, "oak.jpg");
}

TEST_F(GroupParameterCommandsTest, ADividerBecomesTwoBoardsAndOneAgain)
{
    const std::string node = NodeOf(*body);
    const auto dividers = [this] {
        std::vector<CCabinetPart*> boards;
        composition->FindSpaceSideBoards("S1", boards);
        return boards;
    };
    for (const std::string& text :
         std::vector<std::string>{node + "&Param=S1", node + "&Value=36", "Param=S1&Value=36", node + "&Param=S9&Value=36"})
        EXPECT_EQ(Run(protocol::CommandMiddleSideBoards, text), std::pair(0, false)) << text;

    EXPECT_EQ(Run(protocol::CommandMiddleSideBoards, node + "&Param=S1&Value=36"), std::pair(1, true));
    std::vector<CCabinetPart*> boards = dividers();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(Var(*composition, "S1"), 36);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boards[i]->placement.SizeX, 18);
        EXPECT_EQ(boards[i]->placement.PositionX, 600 + 18.0 * static_cast<double>(i));
        EXPECT_EQ(boards[i]->fsx, "S1/2");
        EXPECT_NE(boards[i]->sceneNode, nullptr);
    }
    EXPECT_EQ(boards[1]->fx, "600+18");

    // Two boards asked to be two again: the variable follows the boards present.
    composition->SetVarValue("S1", 50);
    EXPECT_EQ(Run(protocol::CommandMiddleSideBoards, node + "&Param=S1&Value=20"), std::pair(1, true));
    EXPECT_EQ(Var(*composition, "S1"), 36);
    EXPECT_EQ(dividers().size(), 2u);

    EXPECT_EQ(Run(protocol::CommandMiddleSideBoards, node + "&Param=S1&Value=18"), std::pair(1, true));
    boards = dividers();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0], divider);
    EXPECT_EQ(divider->fsx, "S1");
    EXPECT_EQ(divider->placement.SizeX, 18);
    EXPECT_EQ(Var(*composition, "S1"), 18);
}

}  // namespace
}  // namespace lib3d::test
