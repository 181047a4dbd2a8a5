// The property panels' parameter commands on the bay cabinet: 5146 keeps a value within its
// variable's bounds, asks before it overwrites a formula, keeps a valance's top edge and refits an
// ordinary composition's boards after a width; 5151 and 5195 set the composition's variables;
// 5200 edits one board: its thickness variables, formulas and placement. Scene command 5144
// fits an ordinary composition's parts unless told not to.
#include "tests/lib3d/cabinet/realise/BayCabinet.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include "protocol/HostProtocol.h"

namespace lib3d::test {
namespace {

class ParameterCommandsTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        BuildCabinet();
        cabinet->AddVarFromText("W,1000,宽度,800,1200");
        cabinet->AddVarFromText("H,2000,高度");
        cabinet->AddVarFromText("D,600,深度");
        Realise(*cabinet);
        counter = FrameCounterNode::AddTo(Scene());
    }

    std::string Handle(const CCabinetPart& part)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(part.sceneNode).v);
    }

    // The frames the command drew, and its answer.
    std::pair<int, bool> Run(int id, const std::string& text)
    {
        const int before = counter->frames;
        const bool answer = controller.SceneCommand(id, text);
        return {counter->frames - before, answer};
    }

    std::pair<int, bool> SetValue(const CCabinetPart& part, const std::string& param)
    {
        return Run(protocol::CommandSetGroupValue, "NodeID=" + Handle(part) + "&Param=" + param);
    }

    double Var(const CGuiGroup& group, std::string_view name)
    {
        double value = -1;
        (void)group.GetVarValue(name, value);
        return value;
    }

    CCabinetPart& BodyBoard(std::string_view name) { return *body->FindPartByName(name); }

    FrameCounterNode* counter = nullptr;
};

TEST_F(ParameterCommandsTest, AValueStaysWithinItsVariablesBounds)
{
    // A body board stands for its composition; the bounds are the texts of W's Min and Max.
    struct Case {
        const char* param;
        std::pair<int, bool> end;
        double width;
        const char* told;
    };
    const Case cases[] = {
        {"W,800", {1, true}, 800, nullptr},
        {"W,1200", {1, true}, 1200, nullptr},
        {"W,1201", {0, false}, 1200, "提示:值超出最大值1200"},
        {"W,799.5", {0, false}, 1200, "提示:值超出最小值800"},
        {"W", {0, false}, 1200, "提示:值超出最小值800"},  // no value reads as 0
    };
    const CCabinetPart& side = BodyBoard("左侧板");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        ui.ClearRecords();
        const std::pair<int, bool> end = SetValue(side, c.param);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(Messages(), c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        EXPECT_EQ(Var(*cabinet, "W"), c.width);
        EXPECT_EQ(cabinet->placement.SizeX, c.width);
    }
    // A name no variable bears has no bounds: the variable is added.
    EXPECT_EQ(SetValue(side, "VX,5000"), std::pair(1, true));
    EXPECT_EQ(Var(*cabinet, "VX"), 5000);
    // No node, or no group for it: refused; no Param: only the frame.
    EXPECT_EQ(Run(protocol::CommandSetGroupValue, "Param=W,900"), std::pair(0, false));
    EXPECT_EQ(Run(protocol::CommandSetGroupValue, "NodeID=999999&Param=W,900"), std::pair(0, false));
    EXPECT_EQ(Run(protocol::CommandSetGroupValue, "NodeID=" + Handle(side)), std::pair(1, true));
    EXPECT_EQ(Var(*cabinet, "W"), 1200);
}

TEST_F(ParameterCommandsTest, AFormulaIsOverwrittenOnlyAfterYes)
{
    struct Case {
        const char* name;
        platform::ui::Answer answer;
        const char* param;
        bool done;
        const char* formulaAfter;
        double width;
    };
    const Case cases[] = {
        {"no keeps it", platform::ui::Answer::No, "W,900", false, "W0", 1000},
        {"yes clears it", platform::ui::Answer::Yes, "W,900", true, "", 900},
        // Cleared by Yes, and cleared it stays when the bound then refuses.
        {"yes, then out of bounds", platform::ui::Answer::Yes, "W,1300", false, "", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearRecords();
        cabinet->fsx = "W0";
        cabinet->SetVarValue("W", 1000);
        ui.AnswerMessageBox(c.answer);
        EXPECT_EQ(SetValue(BodyBoard("左侧板"), c.param).second, c.done);
        EXPECT_EQ(cabinet->fsx, c.formulaAfter);
        EXPECT_EQ(Var(*cabinet, "W"), c.width);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().front(), "提示:组件有表达式，是否清空？");
    }
    // A position of an inner group: the question is about its fx, then it takes the value.
    drawer->fx = "T";
    ui.AnswerMessageBox(platform::ui::Answer::Yes);
    EXPECT_EQ(SetValue(*drawer->Child(0), "posx,40").second, true);
    EXPECT_EQ(drawer->fx, "");
    EXPECT_EQ(drawer->placement.PositionX, 40);
}

TEST_F(ParameterCommandsTest, AValanceKeepsItsTopEdge)
{
    cabinet->placement.SizeZ = 2400;
    CGuiGroup& valance = Place(*cabinet, "帘头", {0, 0, 2000}, {1000, 20, 300});
    Board(valance, "帘头板", {}, {1000, 20, 300});
    valance.fz = "H-400";
    ASSERT_NE(Realiser().RealiseCabinetGroup(valance, false), nullptr);
    EXPECT_EQ(SetValue(*valance.Child(0), "H,200"), std::pair(1, true));
    EXPECT_EQ(valance.placement.PositionZ, 2100);
    EXPECT_EQ(valance.placement.SizeZ, 200);
    EXPECT_EQ(valance.fz, "H-300");
}

TEST_F(ParameterCommandsTest, AWidthRefitsTheBoardsOfAnOrdinaryCompositionOnly)
{
    // The drawer is narrower than its bay and may stretch; the refit brings it to the bay.
    struct Case {
        const char* param;
        int groupType;
        double drawerWidth;
    };
    const Case cases[] = {
        {"VW,10", 0, 473}, {"W,1000", 0, 473}, {"VW,10", 1, 300}, {"L1,10", 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.param) + " " + std::to_string(c.groupType));
        cabinet->GroupType = c.groupType;
        drawer->AlignX = 1;
        drawer->SetVarValue("W", 300);
        drawer->placement.SizeX = 300;
        EXPECT_EQ(SetValue(BodyBoard("左侧板"), c.param), std::pair(1, true));
        EXPECT_NEAR(drawer->placement.SizeX, c.drawerWidth, 0.01);
    }
}

TEST_F(ParameterCommandsTest, SideColumnsTakeOnlyTheirWidthsAndWidenTheWardrobe)
{
    // Without a side column TL is an ordinary variable.
    EXPECT_EQ(SetValue(BodyBoard("左侧板"), "TL,25"), std::pair(1, true));
    EXPECT_EQ(Var(*cabinet, "TL"), 25);

    CGuiGroup& column = Place(*cabinet, "侧饰柱", {0, 0, 0}, {125, 600, 2000});
    Board(column, "柱", {0, 0, 0}, {125, 600, 2000});
    column.fsx = "TL";  // as wide as the wardrobe's side allows
    ASSERT_TRUE(Realiser().RealiseCabinetGroup(column, false));
    cabinet->placement.SpareText = "StyleType=1";
    struct Case {
        const CCabinetPart* node;  // a board of the column, or of the body for the composition
        const char* param;
        std::pair<int, bool> end;
        double width;
        const char* told;
    };
    const Case cases[] = {
        {column.Child(0), "W,100", {0, false}, 1000, "提示:一字柜侧饰柱宽度只能是68、125或182"},
        {column.Child(0), "W,182", {1, true}, 1057, nullptr},          // 182 - 125 + 1000
        {&BodyBoard("左侧板"), "TL,200", {1, true}, 1075, nullptr},    // 200 - 182 + 1057
        {column.Child(0), "D,500", {1, true}, 1075, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        ui.ClearRecords();
        EXPECT_EQ(SetValue(*c.node, c.param), c.end);
        EXPECT_EQ(Var(*cabinet, "W"), c.width);
        EXPECT_EQ(Messages(), c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
    }
    EXPECT_EQ(Var(*cabinet, "TL"), 200);
    EXPECT_EQ(Var(*cabinet, "TZ"), 500);
    EXPECT_EQ(column.placement.SizeY, 500);
}

TEST_F(ParameterCommandsTest, TheCompositionsVariablesFromAGroupOrTheSelection)
{
    const CCabinetPart& side = BodyBoard("左侧板");
    EXPECT_EQ(Run(protocol::CommandSetCompositionVariable, "NodeID=" + Handle(side) + "&Param=L1,450"), std::pair(1, true));
    EXPECT_EQ(Var(*cabinet, "L1"), 450);
    EXPECT_EQ(Run(protocol::CommandSetCompositionVariable, "Param=L1,500"), std::pair(0, false));
    EXPECT_EQ(Run(protocol::CommandSetCompositionVariable, "NodeID=" + Handle(side)), std::pair(1, true));
    EXPECT_EQ(Var(*cabinet, "L1"), 450);

    // 5195: the selected group's composition, every item before one evaluation.
    EXPECT_EQ(Run(protocol::CommandSetCompositionVariables, "W,900;H,1800"), std::pair(1, true));  // nothing selected
    EXPECT_EQ(Var(*cabinet, "W"), 1000);
    controller.session.selection.node = drawer->Child(0)->sceneNode;
    EXPECT_EQ(Run(protocol::CommandSetCompositionVariables, ""), std::pair(1, true));
    EXPECT_EQ(cabinet->placement.SizeX, 1000);
    EXPECT_EQ(Run(protocol::CommandSetCompositionVariables, "W,900;H,1800"), std::pair(1, true));
    EXPECT_EQ(cabinet->placement.SizeX, 900);
    EXPECT_EQ(cabinet->placement.SizeZ, 1800);
}

TEST_F(ParameterCommandsTest, ABoardsThicknessAndSizeFormulasReachTheCompositionsVariables)
{
    CCabinetPart& left = BodyBoard("左侧板");
    CCabinetPart& right = BodyBoard("右侧板");
    CCabinetPart& back = BodyBoard("背板");
    left.fsx = "TL";
    right.fsx = "TL";  // not its own variable: the value becomes its formula
    back.fsy = "BD";
    cabinet->SetVarValue("TL", 18);
    cabinet->SetVarValue("BD", 9);
    const auto edit = [this](const CCabinetPart& part, const std::string& keys) {
        return Run(protocol::CommandEditPart, "NodeID=" + Handle(part) + "&" + keys).second;
    };

    EXPECT_TRUE(edit(left, "Param=fsx,25"));
    EXPECT_EQ(Var(*cabinet, "TL"), 25);
    EXPECT_EQ(left.fsx, "TL");
    EXPECT_EQ(left.placement.SizeX, 25);
    EXPECT_TRUE(edit(left, "Param=fsx,T+1"));  // letters: nothing changes
    EXPECT_EQ(Var(*cabinet, "TL"), 25);
    EXPECT_EQ(left.fsx, "TL");
    EXPECT_TRUE(edit(right, "Param=fsx,30"));
    EXPECT_EQ(right.fsx, "30");
    EXPECT_EQ(Var(*cabinet, "TL"), 25);
    EXPECT_TRUE(edit(right, "Param=fsx,"));
    EXPECT_EQ(right.fsx, "");

    EXPECT_TRUE(edit(back, "PanelThick=25&TypeCode=B25"));
    EXPECT_EQ(Var(*cabinet, "BD"), 25);
    EXPECT_EQ(back.fsy, "");
    EXPECT_EQ(back.placement.SizeY, 25);
    EXPECT_EQ(back.pid, "B25");

    // A board without one thin axis takes no thickness, and nothing of the text after it.
    CCabinetPart& top = BodyBoard("顶板");
    top.placement.SizeX = top.placement.SizeY = top.placement.SizeZ = 100;
    EXPECT_FALSE(edit(top, "PanelThick=25&AlignX=1&Param=posx,50"));
    EXPECT_EQ(top.placement.PositionX, 0);
    EXPECT_EQ(top.AlignX, 1);

    struct Case {
        const char* param;
        double CCabinetPart::*field;  // or null for the placement value below
        double ObjectPlacement::*place;
        double expected;
    };
    const Case cases[] = {
        {"posx,50", nullptr, &ObjectPlacement::PositionX, 50}, {"height,700", nullptr, &ObjectPlacement::SizeZ, 700},
        {"az,90", nullptr, &ObjectPlacement::RotationZ, 90},  {"ax,15", &CCabinetPart::RotationX, nullptr, 15},
        {"ay,30", &CCabinetPart::RotationY, nullptr, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        EXPECT_TRUE(edit(top, std::string("Param=") + c.param));
        EXPECT_EQ(c.field ? top.*c.field : top.placement.*c.place, c.expected);
    }
    EXPECT_FALSE(Run(protocol::CommandEditPart, "Param=posx,1").second);
}

TEST_F(ParameterCommandsTest, ParametersFitAnOrdinaryCompositionsPartsUnlessToldNot)
{
    struct Case {
        const char* name;
        const char* kind;
        int groupType;
        const char* keys;
        double drawerWidth;
    };
    const Case cases[] = {
        {"ordinary", "整体衣柜", 0, "", 473},
        {"told not to", "整体衣柜", 0, "&AutoCheck=0", 300},
        {"graded", "整体衣柜", 1, "", 300},
        {"curtain", "窗帘", 0, "", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cabinet->GoodsType = c.kind;
        cabinet->GroupType = c.groupType;
        drawer->AlignX = 1;
        drawer->SetVarValue("W", 300);
        drawer->placement.SizeX = 300;
        EXPECT_TRUE(controller.SceneCommand(protocol::CommandCompositionParams,
                                            "NodeID=" + Handle(BodyBoard("左侧板")) + "&BaseMat=B1&BaseName=白" + c.keys));
        EXPECT_NEAR(drawer->placement.SizeX, c.drawerWidth, 0.01);
        EXPECT_EQ(cabinet->placement.SizeX, 1000);  // no size given: the size stays
        EXPECT_EQ(cabinet->BaseMat, "B1");
    }
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandCompositionParams, "Width=900"));
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandCompositionParams, "NodeID=999999&Width=900"));
    EXPECT_EQ(cabinet->placement.SizeX, 1000);
}

}  // namespace
}  // namespace lib3d::test
