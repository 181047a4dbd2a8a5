// The cabinet command frame on a null-driver controller in the four-wall room: ids without a row
// draw one frame and answer true, a refusal draws none; the text conventions; handles are
// registry ids looked up, never addresses; the two selection forms and the pick under the
// cursor; and the rows that delete a composition, choose its option, place its closing boards,
// correct it, change template variables and report a group to the host.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "lib3d/records/NumberText.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include <cstdint>
#include <string>

namespace lib3d::test {
namespace {

class CabinetCommandTest : public CabinetTreeTest {
protected:
    // A wardrobe of two cabinets realised in the room: a body of two boards and a drawer of one.
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        CComposeGroup& wardrobe = AddComposition();
        body = &AddGroup(wardrobe, "柜体");
        left = &AddPart(*body, "左侧板", 18, 600, 2400);
        AddPart(*body, "右侧板", 18, 600, 2400).placement.PositionX = 582;
        drawer = &AddGroup(wardrobe, "抽屉", "抽屉");
        AddPart(*drawer, "面板", 564, 18, 200);
        ASSERT_EQ(Realiser().RealiseComposition(wardrobe, false), 2);
        composition = &wardrobe;
        counter = FrameCounterNode::AddTo(Scene());
    }

    std::string Handle(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    // The frames the command drew, and its answer.
    std::pair<int, bool> Run(int id, const std::string& text)
    {
        const int before = counter->frames;
        const bool answer = controller.SceneCommand(id, text);
        return {counter->frames - before, answer};
    }

    CComposeGroup* composition = nullptr;
    CGuiGroup* body = nullptr;
    CGuiGroup* drawer = nullptr;
    CCabinetPart* left = nullptr;
    FrameCounterNode* counter = nullptr;
};

TEST_F(CabinetCommandTest, IdsWithoutARowDrawOneFrameAndAnswerTrue)
{
    // The ids that have no command, the first above the range and far ones.
    for (const int id : {5150, 5154, 5179, 5227, 5236, 5242, 6000, 90000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Run(id, "NodeID=" + Handle(left->sceneNode)), std::pair(1, true));
        EXPECT_EQ(FindCabinetCommandRow(id), nullptr);
    }
    EXPECT_EQ(Lists().compositions.size(), 1u);
}

TEST_F(CabinetCommandTest, RefusalsDrawNoFrame)
{
    const struct {
        int id;
        std::string text;
    } refusals[] = {
        {protocol::CommandDeleteComposition, ""},  // nothing selected
        {protocol::CommandSelectOption, ""},
        {protocol::CommandSelectOption, "NodeID=" + Handle(left->sceneNode)},  // no Param
        {protocol::CommandSelectOption, "Param=W1"},                           // no NodeID
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(std::to_string(refusal.id) + " " + refusal.text);
        EXPECT_EQ(Run(refusal.id, refusal.text), std::pair(0, false));
    }
    // A node of no composition: nothing to choose, but no refusal either (and no frame).
    EXPECT_EQ(Run(protocol::CommandSelectOption, "NodeID=999999&Param=W1"), std::pair(0, true));
    EXPECT_EQ(Lists().compositions.size(), 1u);
}

TEST_F(CabinetCommandTest, ParamsAndNumbersOfTexts)
{
    const struct {
        const char* text;
        const char* name;
        const char* value;
    } params[] = {
        {"W", "W", ""}, {"W,1200", "W", "1200"}, {"W,1200,x", "W", "1200"}, {",5", "", "5"}, {"", "", ""},
        {"宽度,", "宽度", ""},
    };
    for (const auto& p : params) {
        SCOPED_TRACE(p.text);
        const CabinetParam param = ReadCabinetParam(p.text);
        EXPECT_EQ(param.name, p.name);
        EXPECT_EQ(param.value, p.value);
    }
    const struct {
        const char* text;
        double value;
    } numbers[] = {{"12.5abc", 12.5}, {"abc", 0}, {"", 0}, {" -3", -3}, {"7", 7}, {"1e9", kMaxRecordNumber}, {"1e400", 0}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(ReadCommandNumber(n.text), n.value);
    }
}

TEST_F(CabinetCommandTest, HandlesAreLookedUpRegistryIds)
{
    SessionCabinetHost host(controller.session);
    CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(), {}, false};
    irr::scene::ISceneNode* node = left->sceneNode;
    const std::string handle = Handle(node);
    EXPECT_EQ(c.FindNode(handle), node);
    EXPECT_EQ(c.FindListedNode(handle + "abc"), node);  // read from the start, as atoi does
    EXPECT_EQ(c.FindGroupOfNode(handle), body);
    EXPECT_EQ(c.FindPartOfNode(handle), left);
    // An address is no handle, and neither is anything unknown.
    const std::string address = std::to_string(reinterpret_cast<std::uintptr_t>(node));
    for (const std::string& unknown : {std::string(""), std::string("0"), std::string("-7"), std::string("abc"),
                                       std::string("4294967297"), address, std::to_string(1u << 30)}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(c.FindNode(unknown), nullptr);
        EXPECT_EQ(c.FindGroupOfNode(unknown), nullptr);
        EXPECT_EQ(c.FindPartOfNode(unknown), nullptr);
    }
    // A node of the scene that the node list does not hold is not listed.
    irr::scene::ISceneNode* loose = Scene().addEmptySceneNode();
    EXPECT_EQ(c.FindNode(Handle(loose)), loose);
    EXPECT_EQ(c.FindListedNode(Handle(loose)), nullptr);
    EXPECT_EQ(c.FindGroupOfNode(Handle(loose)), nullptr);
}

TEST_F(CabinetCommandTest, TheTwoSelectionForms)
{
    SessionCabinetHost host(controller.session);
    CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(), {}, false};
    irr::scene::ISceneNode* drawerNode = drawer->Child(0)->sceneNode;
    const struct {
        irr::scene::ISceneNode* selected;
        std::vector<irr::scene::ISceneNode*> multi;
        CGuiGroup* first;
        CGuiGroup* second;
    } cases[] = {
        {nullptr, {}, nullptr, nullptr},
        {left->sceneNode, {}, body, nullptr},
        {left->sceneNode, {drawerNode}, body, drawer},
        {nullptr, {drawerNode, left->sceneNode}, drawer, drawer},
        // A selected node of no cabinet hands over to the multi-selection.
        {controller.session.document.nodeList.front(), {left->sceneNode}, body, body},
    };
    for (const auto& selection : cases) {
        SCOPED_TRACE(selection.multi.size());
        controller.session.selection.node = selection.selected;
        controller.session.selection.nodes = selection.multi;
        EXPECT_EQ(c.SelectedGroup(), selection.first);
        EXPECT_EQ(c.SelectedGroupOfMultiSelection(), selection.second);
        EXPECT_EQ(c.SelectedComposition(), selection.second ? composition : nullptr);
    }
}

// A picked-node row as later commands write them: the pick is made once, none refuses.
CabinetPick rowPick;
void RecordPick(CabinetCommandContext&, const CabinetPick& pick, const std::string&)
{
    rowPick = pick;
}

TEST_F(CabinetCommandTest, AnInjectedPickReachesTheHandler)
{
    SessionCabinetHost host(controller.session);
    CabinetPick injected{left->sceneNode, {1, 2, 3}, {0, 0, -1}, 2};
    int picks = 0;
    CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(),
                            [&injected, &picks] {
                                ++picks;
                                return injected;
                            },
                            false};
    EXPECT_EQ(OnPickedNode<RecordPick>(c, ""), std::nullopt);
    EXPECT_EQ(rowPick.node, left->sceneNode);
    EXPECT_EQ(rowPick.hit, irr::core::vector3df(1, 2, 3));
    EXPECT_EQ(rowPick.normal, irr::core::vector3df(0, 0, -1));
    EXPECT_EQ(rowPick.buffer, 2);
    EXPECT_EQ(picks, 1);

    injected = {};
    rowPick = {};
    EXPECT_EQ(OnPickedNode<RecordPick>(c, ""), CommandEnd::Refused);
    EXPECT_EQ(rowPick.node, nullptr);
    EXPECT_EQ(picks, 2);
}

TEST_F(CabinetCommandTest, DeletingTheSelectedCompositionKeepsItForUndo)
{
    controller.session.selection.nodes = {left->sceneNode};
    const std::size_t texts = controller.session.undo.texts.size();
    EXPECT_EQ(Run(protocol::CommandDeleteComposition, ""), std::pair(1, true));
    EXPECT_TRUE(Lists().compositions.empty());
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    EXPECT_EQ(Lists().detachedCompositions.size(), 1u);
    ASSERT_EQ(controller.session.undo.texts.size(), texts + 2);
    EXPECT_TRUE(controller.session.undo.texts.back().starts_with("command=DeleteCompose&qv2dname=衣柜1"));
    UndoLastOperation(controller.session);
    EXPECT_EQ(Lists().compositions.size(), 1u);
}

TEST_F(CabinetCommandTest, SelectingAnOptionMakesItTheFlexibleSpace)
{
    composition->variables.push_back({"W1", "左", "", 600, "", "", "", "1"});
    composition->variables.push_back({"W2", "右", "", 600, "", "", "", "0"});
    const std::string text = "NodeID=" + Handle(left->sceneNode) + "&Param=W2";
    EXPECT_EQ(Run(protocol::CommandSelectOption, text), std::pair(0, true));
    EXPECT_EQ(composition->variables[0].Type, "0");
    EXPECT_EQ(composition->variables[1].Type, "1");
    ASSERT_EQ(composition->SpaceList.size(), 2u);
    EXPECT_EQ(composition->SpaceList[1].Type, 1);
}

TEST_F(CabinetCommandTest, VariablesOfAGroupOrItsComposition)
{
    const std::string onBoard = "NodeID=" + Handle(left->sceneNode);
    const std::string onDrawer = "NodeID=" + Handle(drawer->Child(0)->sceneNode);
    const auto value = [](const CGuiGroup& group, const char* name) {
        double v = -1;
        return group.GetVarValue(name, v) ? v : -1;
    };
    const struct {
        int id;
        std::string text;
        std::pair<int, bool> end;  // frames, answer
        double composition, body, drawer;  // DW afterwards; -1 for none
    } steps[] = {
        {protocol::CommandAddGroupVariable, "NodeID=999999&ParamType=柜体&ParamData=DW,30", {0, false}, -1, -1, -1},
        // The body takes what its composition takes.
        {protocol::CommandAddGroupVariable, onBoard + "&ParamType=柜体&ParamData=DW,30,门宽,10,50", {0, true}, 30, 30, -1},
        {protocol::CommandAddGroupVariable, onBoard + "&ParamType=柜体&ParamData=DW,40", {0, true}, 40, 40, -1},
        // A new variable needs its name, value and nick name.
        {protocol::CommandAddGroupVariable, onDrawer + "&ParamData=DW,5", {0, true}, 40, 40, -1},
        {protocol::CommandAddGroupVariable, onDrawer + "&ParamData=DW,5,门宽", {0, true}, 40, 40, 5},
        // Only an existing variable is set, then evaluated (the composition's flows on into its
        // cabinets) and drawn.
        {protocol::CommandSetGroupVariable, onDrawer + "&ParamData=NOPE,1", {0, true}, 40, 40, 5},
        {protocol::CommandSetGroupVariable, onBoard + "&ParamType=柜体&ParamData=DW,55", {1, true}, 55, 55, 5},
        {protocol::CommandSetGroupVariable, "ParamData=DW,1", {0, false}, 55, 55, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.id) + " " + step.text);
        EXPECT_EQ(Run(step.id, step.text), step.end);
        EXPECT_EQ(value(*composition, "DW"), step.composition);
        EXPECT_EQ(value(*body, "DW"), step.body);
        EXPECT_EQ(value(*drawer, "DW"), step.drawer);
    }
}

TEST_F(CabinetCommandTest, TheSelectedGroupIsReportedToTheHost)
{
    controller.session.hostChannel.hostCommandText.clear();
    EXPECT_EQ(Run(protocol::CommandReportGroup, ""), std::pair(0, false));
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "");

    composition->variables.push_back({"W", "宽", "", 1200, "", "", "", ""});
    controller.session.selection.nodes = {left->sceneNode};
    EXPECT_EQ(Run(protocol::CommandReportGroup, ""), std::pair(1, true));
    const std::string& text = controller.session.hostChannel.hostCommandText;
    const std::string head = "command=RefGroup&NodeID=" + Handle(left->sceneNode) + "&Params=W,宽,1200,,,&GroupData=";
    ASSERT_TRUE(text.starts_with(head)) << text;
    // The group's own "&" are written "$": the only "&" after the head starts the bounds.
    const std::size_t bounds = text.find('&', head.size());
    ASSERT_NE(bounds, std::string::npos) << text;
    EXPECT_EQ(text.substr(bounds), "&Bounds=") << text;  // the variable carries no bounds
    EXPECT_NE(text.find("$objectname=柜体"), std::string::npos) << text;
}

TEST_F(CabinetCommandTest, ClosingBoardsAndTheAutomaticCorrection)
{
    EXPECT_EQ(Run(protocol::CommandClosingBoards, "2"), std::pair(0, false));  // no selected composition
    controller.session.selection.nodes = {left->sceneNode};
    EXPECT_EQ(Run(protocol::CommandClosingBoards, ""), std::pair(1, true));

    // The correction asks first; only 是 goes on. All compositions: their frame, then the count.
    const struct {
        platform::ui::Answer answer;
        std::vector<irr::scene::ISceneNode*> selected;
        const char* text;
        std::pair<int, bool> end;
    } corrections[] = {
        {platform::ui::Answer::No, {left->sceneNode}, "1", {0, false}},
        {platform::ui::Answer::Yes, {left->sceneNode}, "1", {1, true}},
        {platform::ui::Answer::Yes, {}, "1", {0, false}},
        {platform::ui::Answer::Yes, {}, "0", {1, true}},
    };
    for (const auto& correction : corrections) {
        SCOPED_TRACE(correction.text);
        controller.session.selection.nodes = correction.selected;
        ui.AnswerMessageBox(correction.answer);
        EXPECT_EQ(Run(protocol::CommandAutoCorrect, correction.text), correction.end);
    }
    const std::string question = "软件提示:可能会使清空部件表达式，是否继续？";
    EXPECT_EQ(Messages(), (std::vector<std::string>{question, question, question, question,
                                                    "软件提示:1个柜体完成自动纠错。"}));
    EXPECT_EQ(Lists().compositions.size(), 1u);
}

}  // namespace
}  // namespace lib3d::test
