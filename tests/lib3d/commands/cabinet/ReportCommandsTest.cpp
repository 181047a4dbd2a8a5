// The report and option commands on a null-driver room: 5172 and 5197 tell the host the scene's
// products (5197 only nodes whose info text says SubType 0), 5178 saves the selected model,
// 5192 swaps plan names pair by pair, and 5173, 5184 and 5193 set their options.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include <IGeometryCreator.h>

#include <filesystem>
#include <string>

namespace lib3d::test {
namespace {

// Sends commands to the scene controller in a built plan and checks three things: the frames
// drawn, the answer, and the state left in the host text, node texts, options or files. Run
// returns the first two as a pair, so std::pair(0, true) means accepted without drawing. Product
// adds nodes to the document's list for the report and naming tests, and Handle writes a node the
// way the host text does. Some options are globals that outlive a test, so TearDown puts them back
// before the base class cleans up.
class ReportCommandsTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        counter = FrameCounterNode::AddTo(Scene());
        // Cleared last, so a test reads just what its own commands told the host and nothing left
        // from building the plan.
        controller.session.hostChannel.hostCommandText.clear();
    }

    void TearDown() override
    {
        // The options test ends with this at 1 (its last light-limit text is ""), which would
        // otherwise carry over into the next test.
        LightLimitNoticeOff = 0;
        PlaceOnFaceOption = 0;
        CabinetTreeTest::TearDown();
    }

    // A listed box node with an info text and a plan name.
    irr::scene::ISceneNode* Product(const std::string& info, const std::string& planName = "")
    {
        irr::scene::IMesh* cube = Scene().getGeometryCreator()->createCubeMesh({2, 2, 2});
        irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), cube, nullptr, 1, {0, 0, 0}, {0, 0, 0});
        // createCubeMesh hands its caller a reference, which is given up here. Dropping it before
        // the node is made could free the mesh too early.
        cube->drop();
        quvavr::SetNodeKind(node, NodeKindModel);
        // With an empty info the "Info" text is not set at all; the report test uses this for a
        // node that must be passed over.
        if (!info.empty())
            quvavr::SetNodeText(node, "Info", info);
        quvavr::SetNodeText(node, "Qv2dName", planName);
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    std::string Handle(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    std::pair<int, bool> Run(int id, const std::string& text)
    {
        // Taking the difference keeps frames drawn by earlier commands out of the result.
        const int before = counter->frames;
        const bool answer = controller.SceneCommand(id, text);
        return {counter->frames - before, answer};
    }

    FrameCounterNode* counter = nullptr;
};

TEST_F(ReportCommandsTest, TheHostIsToldTheScenesProducts)
{
    // The plan's own nodes are already there, yet the list is empty: they do not count as
    // products.
    EXPECT_EQ(Run(protocol::CommandModelReport, ""), std::pair(0, true));
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "command=AllYshModel&Products=");

    irr::scene::ISceneNode* chair = Product("SubType=0&PartsNumber=P1&ModelType=椅&PartsName=餐椅");
    Product("SubType=1&PartsNumber=P2&ModelType=灯&PartsName=吊灯");
    Product("");
    irr::scene::ISceneNode* table = Product("PartsName=餐桌&SubType=0&PartsNumber=P3");
    EXPECT_EQ(Run(protocol::CommandModelReport, ""), std::pair(0, true));
    // Products are joined by "!" and their fields by ",". The fields come in a fixed order
    // whatever the order in the info text: the table names PartsName first but is reported with it
    // last, and its missing ModelType is sent as an empty value.
    EXPECT_EQ(controller.session.hostChannel.hostCommandText,
              "command=AllYshModel&Products=NodeID=" + Handle(chair) + ",PartsNumber=P1,ModelType=椅,PartsName=餐椅!NodeID=" +
                  Handle(table) + ",PartsNumber=P3,ModelType=,PartsName=餐桌");

    // Unlike the model report, this one draws a frame.
    EXPECT_EQ(Run(protocol::CommandProductReport, ""), std::pair(1, true));
    EXPECT_TRUE(controller.session.hostChannel.hostCommandText.starts_with("command=AllYshInfo&Products="))
        << controller.session.hostChannel.hostCommandText;
}

TEST_F(ReportCommandsTest, PlanNamesSwapPairByPair)
{
    irr::scene::ISceneNode* a = Product("", "A");
    irr::scene::ISceneNode* b = Product("", "B");
    irr::scene::ISceneNode* c = Product("", "C");
    // A composition keeps its plan name in its own member, not in a node text, and has to be
    // renamed by the same command.
    CComposeGroup& wardrobe = AddComposition("整体衣柜", "整体衣柜#1");
    const auto names = [&] {
        return std::vector<std::string>{quvavr::GetNodeText(a, "Qv2dName"), quvavr::GetNodeText(b, "Qv2dName"),
                                        quvavr::GetNodeText(c, "Qv2dName"), wardrobe.Qv2dName};
    };
    using Names = std::vector<std::string>;
    // The steps build on one another, so their order matters. "A,B!B,A" turns A, B into B, A: a
    // name that was just given is not matched again, or the first node would go from A to B and
    // back to A. In "A,B,C!B" only A has a partner, so B, A, C becomes B, B, C.
    const struct {
        const char* text;
        std::pair<int, bool> end;
        Names after;
    } steps[] = {
        {"A,B", {0, false}, {"A", "B", "C", "整体衣柜#1"}},  // no "!"
        {"A,B!B,A", {0, true}, {"B", "A", "C", "整体衣柜#1"}},
        {"A,B,C!B", {0, true}, {"B", "B", "C", "整体衣柜#1"}},  // surplus old names are left alone
        {"C!D,E!F", {0, true}, {"B", "B", "D", "整体衣柜#1"}},
        {"整体衣柜#1!整体衣柜#2", {0, true}, {"B", "B", "D", "整体衣柜#2"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        EXPECT_EQ(Run(protocol::CommandNameMatch, step.text), step.end);
        EXPECT_EQ(names(), step.after);
    }
}

TEST_F(ReportCommandsTest, OptionsTakeTheirTexts)
{
    // The light-limit value is inverted: "1" gives 0, while "0" and "" give 1. Placing on a face
    // needs exactly "1"; it is set to 1 again before "01", so that the 0 which follows is a real
    // change. A controller setting that is not a number becomes 0.
    const struct {
        int id;
        const char* text;
        int value;
    } steps[] = {
        {protocol::CommandLightLimitNotice, "0", 1},  {protocol::CommandLightLimitNotice, "1", 0}, {protocol::CommandLightLimitNotice, "", 1},
        {protocol::CommandPlaceOnFace, "1", 1},       {protocol::CommandPlaceOnFace, "true", 0},   {protocol::CommandPlaceOnFace, "1", 1},
        {protocol::CommandPlaceOnFace, "01", 0},      {protocol::CommandControllerSetting, "42", 42}, {protocol::CommandControllerSetting, "x", 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.id) + " " + step.text);
        EXPECT_EQ(Run(step.id, step.text), std::pair(0, true));
        const int value = step.id == protocol::CommandLightLimitNotice ? LightLimitNoticeOff
                          : step.id == protocol::CommandPlaceOnFace    ? PlaceOnFaceOption
                                                             : CabinetHostSetting;
        EXPECT_EQ(value, step.value);
    }
}

TEST_F(ReportCommandsTest, TheSelectedCabinetBoardIsSavedAsAModel)
{
    CComposeGroup& wardrobe = AddComposition();
    CGuiGroup& body = AddGroup(wardrobe, "柜体");
    CCabinetPart& side = AddPart(body, "左侧板", 18, 600, 2400);
    // The board's scene node is needed for the selection below, so the composition is realised
    // first.
    ASSERT_EQ(Realiser().RealiseComposition(wardrobe, false), 1);
    controller.session.selection.node = side.sceneNode;
    const std::string path = files.path().toStdString() + "/侧板.c3d";
    ui.AnswerFileDialog(path);
    EXPECT_TRUE(Run(protocol::CommandSaveSelectedModel, "").second);
    EXPECT_TRUE(std::filesystem::exists(path));
    // One record means the file dialog was the sole prompt; no message box reports the save.
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].kind, platform::ui::UiRecord::Kind::FileDialog);
}

}  // namespace
}  // namespace lib3d::test
