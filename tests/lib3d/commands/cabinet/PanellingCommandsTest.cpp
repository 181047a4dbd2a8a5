// Wall panelling, ceilings and lines of the null-driver room through the cabinet commands, with
// the dialogs scripted: panelling only on a wall and with the unit width the dialog gives; a
// single ceiling unit centred on the point, a ceiling over the whole surface that the panelling
// follows; a kick board only on an arc or chamfered cabinet, with its height variable added.
#include "lib3d/cabinet/compose/CCeilingGroup.h"
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

// The tests run cabinet commands from the command table with a made-up pick and then inspect the
// compositions, groups and parts that result. Room nodes come from the built plan; cabinets are
// put together by hand and must be realised first, because a part has no scene node to pick before
// that. A modal dialog needs its scripted answer queued before the command runs, and the cases
// refused before any dialog queue none. The command's ending shows whether it refused, wants the
// common frame or drew its own. Sizes in compositions are a hundred times those of the scene.
class PanellingCommandsTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        // The walls, floor and ceiling that NodeOfKind looks for come from this plan, so it is
        // built before any test runs.
        BuildPlan();
        counter = FrameCounterNode::AddTo(Scene());
    }

    // Returns the first listed node of the kind, or null. Repeated calls give the same wall, so
    // tests can compare against it later.
    irr::scene::ISceneNode* NodeOfKind(int kind)
    {
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
            if (quvavr::GetNodeKind(node) == kind)
                return node;
        }
        return nullptr;
    }

    // The command with `node` picked at `hit`: its ending and the frames drawn.
    std::pair<CommandEnd, int> RunPicked(int id, irr::scene::ISceneNode* node, const irr::core::vector3df& hit,
                                         const std::string& text)
    {
        SessionCabinetHost host(controller.session);
        // The pick returns the given node and point directly, so a test chooses the exact place
        // without a cursor.
        CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(),
                                [node, hit] { return CabinetPick{node, hit}; }, false};
        const int before = counter->frames;
        // A command that returns nothing is read as CommandEnd::Frame here, without looking at the
        // ending in its table row.
        const CommandEnd end = FindCabinetCommandRow(id)->run(c, text).value_or(CommandEnd::Frame);
        return {end, counter->frames - before};
    }

    static std::string Bundled(const char* subPath) { return std::string(PROGRAM_FOLDER) + subPath; }

    // The listed compositions of the kind.
    template <class Kind>
    std::vector<Kind*> Listed()
    {
        // The list's order is kept, so the last entry is the newest. The pointers belong to the
        // list and are only borrowed.
        std::vector<Kind*> found;
        for (const auto& composition : Lists().compositions) {
            if (auto* kind = dynamic_cast<Kind*>(composition.get()))
                found.push_back(kind);
        }
        return found;
    }

    // Wall panelling on the north wall at its middle, the dialog's unit width set to `unitWidth`.
    CWallPanelGroup* PanelNorthWall(int unitWidth)
    {
        irr::scene::ISceneNode* wall = NodeOfKind(NodeKindWall);
        // The answer is queued before the command, which opens the dialog itself. Edit "1112"
        // takes the unit width and button "1" confirms.
        ui.AnswerModal([unitWidth](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("1112")->setText(QString::number(unitWidth));
            dialog.findChild<QPushButton*>("1")->click();
            return ui::ModalResult::Ok;
        });
        const auto [end, frames] = RunPicked(protocol::CommandWallPanelling, wall, NodeBoxCentre(*wall), Bundled("/定制产品/护墙板/护墙板.xml"));
        // The command draws its one frame itself and ends with NoFrame, so that its caller does
        // not draw a second.
        EXPECT_EQ(end, CommandEnd::NoFrame);
        EXPECT_EQ(frames, 1);
        const auto panellings = Listed<CWallPanelGroup>();
        // The newest panelling, or null if the command added none; callers assert on that.
        return panellings.empty() ? nullptr : panellings.back();
    }

    FrameCounterNode* counter = nullptr;
};

TEST_F(PanellingCommandsTest, PanellingGoesOnlyOnAWallWithTheDialogsUnitWidth)
{
    const std::string file = Bundled("/定制产品/护墙板/护墙板.xml");
    irr::scene::ISceneNode* floor = NodeOfKind(NodeKindFloor);
    ASSERT_NE(floor, nullptr);
    // Refused without a frame, and no dialog answer is queued: the surface is checked before
    // anything is asked.
    EXPECT_EQ(RunPicked(protocol::CommandWallPanelling, floor, NodeBoxCentre(*floor), file), std::pair(CommandEnd::Refused, 0));
    irr::scene::ISceneNode* wall = NodeOfKind(NodeKindWall);
    EXPECT_EQ(RunPicked(protocol::CommandWallPanelling, wall, NodeBoxCentre(*wall), file + ".none").first, CommandEnd::Refused);
    // Cancelled: nothing stays.
    ui.AnswerModal([](QDialog&) { return ui::ModalResult::Cancel; });
    // Cancelling is not a refusal here: the command ends normally and only the empty list shows
    // that nothing was kept.
    EXPECT_EQ(RunPicked(protocol::CommandWallPanelling, wall, NodeBoxCentre(*wall), file).first, CommandEnd::Frame);
    EXPECT_TRUE(Listed<CWallPanelGroup>().empty());

    CWallPanelGroup* panelling = PanelNorthWall(600);
    ASSERT_NE(panelling, nullptr);
    EXPECT_EQ(panelling->wallNode, NodeOfKind(NodeKindWall));
    double unit = 0;
    ASSERT_TRUE(panelling->GetVarValue("CW", unit));
    EXPECT_NEAR(unit, 600.0, 60.0);  // fitted to whole panels
    // The count is rounded to the nearest whole panel. A run of 4000 would give 4000 / 600 + 0.5 =
    // 7.17, so 7 panels of about 571 each, within the 60 allowed above.
    EXPECT_EQ(panelling->PanelCount, static_cast<int>(panelling->placement.SizeX / 600 + 0.5));
    EXPECT_GT(panelling->placement.SizeX, 3000);
    // The panelling is turned half round against the wall's node.
    EXPECT_NEAR(panelling->placement.RotationZ, wall->getRotation().Y + 180.0, 1e-6);
}

TEST_F(PanellingCommandsTest, SingleCeilingUnitIsCentredAndAWholeCeilingBringsThePanellingDown)
{
    irr::scene::ISceneNode* ceiling = NodeOfKind(NodeKindCeiling);
    ASSERT_NE(ceiling, nullptr);
    const std::string file = Bundled("/定制产品/吊顶/平板吊顶.xml");
    // A height of 28 scene units is 2800 in the plan, the level from which the unit hangs below.
    const irr::core::vector3df hit(-10.0f, 28.0f, 10.0f);  // plan (1000, 1000) under the ceiling
    ui.AnswerModal([](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("1109")->click();
        dialog.findChild<QPushButton*>("1")->click();
        return ui::ModalResult::Ok;
    });
    ASSERT_EQ(RunPicked(protocol::CommandCeilingLayout, ceiling, hit, file).first, CommandEnd::NoFrame);
    ASSERT_EQ(Listed<CCeilingGroup>().size(), 1u);
    const CCeilingGroup& single = *Listed<CCeilingGroup>()[0];
    // The placement holds a corner, so half the size is added to get the centre: a unit 600 wide
    // would start at 700.
    EXPECT_NEAR(single.placement.PositionX + single.placement.SizeX / 2, 1000.0, 0.01);
    EXPECT_NEAR(single.placement.PositionY + single.placement.SizeY / 2, 1000.0, 0.01);
    // PositionZ is the underside: the unit hangs by its own thickness below 2800, so one 12 thick
    // would be at 2788.
    EXPECT_NEAR(single.placement.PositionZ, 2800.0 - single.placement.SizeZ, 0.01);

    CWallPanelGroup* panelling = PanelNorthWall(500);
    ASSERT_NE(panelling, nullptr);
    // The height is set in both the variable and the placement without realising again. At 2790
    // the panelling nearly fills the room of 2800, so a top that follows the ceiling shows up.
    panelling->SetVarValue("H", 2790);
    panelling->placement.SizeZ = 2790;
    // Both fill modes run in the same room, so the panelling has to follow a second time and the
    // newest ceiling is the last in the list.
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        ui.AnswerModal([mode](QDialog& dialog) {
            // Each mode has its own radio button, and the chosen mode comes back as the ceiling's
            // FillType.
            dialog.findChild<QRadioButton*>(mode == 1 ? "1110" : "1114")->click();
            dialog.findChild<QPushButton*>("1")->click();
            return ui::ModalResult::Ok;
        });
        ASSERT_EQ(RunPicked(protocol::CommandCeilingLayout, ceiling, hit, file).first, CommandEnd::NoFrame);
        const CCeilingGroup& whole = *Listed<CCeilingGroup>().back();
        EXPECT_EQ(whole.FillType, mode);
        EXPECT_EQ(whole.MoveType, -1);
        // The whole surface of the 4000 by 3000 room is covered, wherever the pick was.
        EXPECT_NEAR(whole.placement.SizeX, 4000.0, 1.0);
        EXPECT_NEAR(whole.placement.SizeY, 3000.0, 1.0);
        // The top of the panelling meets the underside of the new ceiling.
        EXPECT_NEAR(panelling->placement.PositionZ + panelling->placement.SizeZ, whole.placement.PositionZ, 0.01);
        if (mode == 2) {
            EXPECT_NEAR(whole.CL, 4000.0, 1.0);
        }
    }
}

TEST_F(PanellingCommandsTest, KickBoardOnlyOnArcOrChamferedCabinetsWithItsHeightVariable)
{
    // The plain wardrobe must be turned down with a message, the chamfered cabinet must get its
    // board.
    for (const char* kind : {"整体衣柜", "全切角柜"}) {
        SCOPED_TRACE(kind);
        CComposeGroup& composition = AddComposition(kind);
        CGuiGroup& body = AddGroup(composition, "柜体");
        AddPart(body, "左侧板", 18, 600, 2400);
        // Realising creates the scene nodes; the selection below needs one.
        ASSERT_EQ(Realiser().RealiseComposition(composition, false), 1);
        // This command works on the selected node, which is why nothing is passed as picked in the
        // call.
        controller.session.selection.node = AsGroup(composition.Child(0))->Child(0)->sceneNode;
        const std::size_t before = body.ChildCount();
        // The ending is the same for both kinds, so the number of children and the message have to
        // tell them apart.
        EXPECT_EQ(RunPicked(protocol::CommandArcKickBoard, nullptr, {}, "1").first, CommandEnd::Frame);
        if (std::string(kind) == "整体衣柜") {
            EXPECT_EQ(body.ChildCount(), before);
            ASSERT_FALSE(Messages().empty());
            EXPECT_EQ(Messages().back(), "提示:请先选择圆弧柜或切角柜.");
            continue;
        }
        ASSERT_EQ(body.ChildCount(), before + 1);
        // The new part goes to the end of the group, at the index that was its size before.
        auto* kick = dynamic_cast<CLoftPart*>(body.Child(before));
        ASSERT_NE(kick, nullptr);
        EXPECT_EQ(kick->placement.ObjectName, "踢脚板");
        EXPECT_EQ(kick->placement.SizeZ, 60);
        // The height is tied to the variable DH, which the command adds to the composition with
        // the same value of 60.
        EXPECT_EQ(kick->fsz, "DH");
        EXPECT_EQ(kick->PosType, 1);
        EXPECT_EQ(kick->Side, 1);
        // The board has its scene node already, so the command realised it without a further call.
        EXPECT_NE(kick->sceneNode, nullptr);
        double dh = 0;
        ASSERT_TRUE(composition.GetVarValue("DH", dh));
        EXPECT_EQ(dh, 60);
    }
}

TEST_F(PanellingCommandsTest, ColumnCapsStandOnTheirEdgingsOncePerHalf)
{
    const std::string model = BoxModel("柱头.3ds");
    CComposeGroup& composition = AddComposition();
    // The upper cap is expected at the cabinet's height, so it is set here.
    composition.placement.SizeZ = 2400;
    CGuiGroup& body = AddGroup(composition, "柜体");
    AddPart(body, "左侧板", 18, 600, 2400);
    // Index 0 is the edging of the left half, index 1 that of the right.
    CGuiGroup* edgings[2] = {};
    for (const double x : {0.0, 1150.0}) {
        CGuiGroup& edging = AddGroup(composition, "柱包边", "柱包边");
        edging.placement.PositionX = x;
        // The edging stands from 80 up to 80 + 2320 = 2400. These two ends are the heights
        // expected for the lower and the upper cap.
        edging.placement.PositionZ = 80;
        edging.placement.SizeX = 50;
        edging.placement.SizeY = 40;
        // The right edging follows the width: W - 50 = 1150 at a width of 1200.
        edging.fx = x == 0 ? "0" : "W-50";
        AddPart(edging, "包边", 50, 40, 2320);
        edgings[x == 0 ? 0 : 1] = &edging;
    }
    ASSERT_EQ(Realiser().RealiseComposition(composition, false), 3);
    // Puts a cap of the given name on the edging of one side and returns only the ending. The
    // cap's sizes differ from the edging's, so the checks can tell whose value was used.
    const auto cap = [&](const char* name, int side) {
        return RunPicked(protocol::CommandHandleModel, edgings[side]->Child(0)->sceneNode, {},
                         std::string("name=") + name + "&width=60&length=50&height=90&angle=0&modelfile=" + model)
            .first;
    };
    EXPECT_EQ(cap("上柱头", 0), CommandEnd::Frame);
    EXPECT_EQ(cap("上柱头", 0), CommandEnd::Refused);  // the left half has one
    // The same cap on the other half, and then the other cap on the left half, are both accepted:
    // only the same cap on the same half is a duplicate.
    EXPECT_EQ(cap("上柱头", 1), CommandEnd::Frame);
    EXPECT_EQ(cap("下柱头", 0), CommandEnd::Frame);
    EXPECT_EQ(RunPicked(protocol::CommandHandleModel, body.Child(0)->sceneNode, {}, "name=上柱头&modelfile=" + model).first,
              CommandEnd::Refused);  // no edging

    const CGuiGroup* upper = composition.FindRightUpperColumnCap();
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->GoodsType, "柱头");
    EXPECT_EQ(upper->placement.PositionZ, 2400);
    EXPECT_EQ(upper->fz, "H");
    // The cap takes over the formula of its edging, so it moves along when the width changes.
    EXPECT_EQ(upper->fx, "W-50");
    // This equals the edging's depth of 40, not the cap's own length of 50.
    EXPECT_EQ(upper->placement.PositionY, 40);
    EXPECT_NE(upper->Child(0)->sceneNode, nullptr);
    const CGuiGroup* lower = composition.FindLeftLowerColumnCap();
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->placement.PositionZ, 80);
    // The lower cap has a fixed height and no formula, unlike the upper one, which follows H.
    EXPECT_EQ(lower->fz, "");
}

// A corner line section `height` high of the position type (0 crown, 1 foot) in the temporary folder.
std::string CornerLineSection(const QTemporaryDir& files, int posType, int height)
{
    // Type and height are both part of the name, so the sections of one test do not overwrite each
    // other.
    const std::string path = files.filePath("line" + QString::number(posType) + "-" + QString::number(height) + ".xml")
                                 .toStdString();
    const std::string h = std::to_string(height);
    // The section is a rectangle 15 wide and `height` high. The position type stands in the
    // qvshapes element, from which the command can tell a crown from a foot line.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><section><shape type=\"pline\" vertcount=\"4\">"
                            "<vertex pos=\"0,0,0\"/><vertex pos=\"15,0,0\"/><vertex pos=\"15," + h + ",0\"/>"
                            "<vertex pos=\"0," + h + ",0\"/></shape><qvshapes pid=\"X\" PosType=\"" +
                            std::to_string(posType) + "\" width=\"15\" height=\"" + h + "\"/></section>";
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the function returns, so its content is complete before a command
    // opens it.
    file.write(xml.data(), static_cast<qint64>(xml.size()));
    return path;
}

TEST_F(PanellingCommandsTest, CornerLinesReplaceTheirKindRaiseEdgingsAndHangFromCeilings)
{
    CComposeGroup& wardrobe = AddComposition();
    CGuiGroup& body = AddGroup(wardrobe, "柜体");
    AddPart(body, "左侧板", 18, 600, 2400);
    CGuiGroup& edging = AddGroup(wardrobe, "左包边", "柱包边");
    edging.placement.SizeX = 50;
    // The edging gets its own height variable with a plain value, so the change to a formula can
    // be seen later.
    edging.AddVar("H", "高度", "", 2400);
    AddPart(edging, "包边", 50, 40, 2400);
    ASSERT_EQ(Realiser().RealiseComposition(wardrobe, false), 2);
    // A board of the body is picked, not the edging; the command has to find the whole wardrobe
    // from it.
    irr::scene::ISceneNode* picked = body.Child(0)->sceneNode;
    // Queues one OK for one dialog, so it is called again before each command that is to succeed.
    const auto ok = [this] {
        ui.AnswerModal([](QDialog& dialog) {
            dialog.findChild<QPushButton*>("1")->click();
            return ui::ModalResult::Ok;
        });
    };
    // Counts only the direct children of the wardrobe, where the lines are added.
    const auto count = [&wardrobe](const char* name) {
        int n = 0;
        for (std::size_t i = 0; i < wardrobe.ChildCount(); ++i)
            n += wardrobe.Child(i)->placement.ObjectName == name;
        return n;
    };

    // The wrapping dialog closed without OK: nothing is added.
    ui.AnswerModal([](QDialog&) { return ui::ModalResult::Cancel; });
    const std::string crown = CornerLineSection(files, 0, 60);
    // Cancelling this dialog counts as a refusal, unlike cancelling new wall panelling.
    EXPECT_EQ(RunPicked(protocol::CommandTrim, picked, {}, crown).first, CommandEnd::Refused);
    EXPECT_EQ(count("顶角线"), 0);
    // The second crown takes the place of the first, so the count after two successful runs is
    // still 1.
    for (int i = 0; i < 2; ++i) {
        ok();
        EXPECT_EQ(RunPicked(protocol::CommandTrim, picked, {}, crown).first, CommandEnd::Frame);
    }
    EXPECT_EQ(count("顶角线"), 1);

    ok();
    EXPECT_EQ(RunPicked(protocol::CommandTrim, picked, {}, CornerLineSection(files, 1, 80)).first, CommandEnd::Frame);
    EXPECT_EQ(count("贴脚线"), 1);
    // The foot line is 80 high, so the edging starts at 80 and loses as much in height. Its top
    // stays where it was: 80 + (2400 - 80) = 2400.
    EXPECT_EQ(edging.placement.PositionZ, 80);
    EXPECT_EQ(edging.fz, "80");
    EXPECT_EQ(edging.fsz, "H-80");
    // The edging's own H gets the formula too, so that the parts inside it can follow the shorter
    // height.
    EXPECT_EQ(edging.GetVarExp("H"), "H-80");

    // On a ceiling the line hangs below it, on the other side of its path.
    CComposeGroup& ceiling = AddComposition("吊顶");
    CGuiGroup& boards = AddGroup(ceiling, "吊顶", "吊顶");
    AddPart(boards, "吊顶板", 600, 600, 12);
    ASSERT_EQ(Realiser().RealiseComposition(ceiling, false), 1);
    ok();
    EXPECT_EQ(RunPicked(protocol::CommandTrim, boards.Child(0)->sceneNode, {}, crown).first, CommandEnd::Frame);
    // The line is added as the last child of the ceiling.
    const CGuiGroup* hung = AsGroup(ceiling.Child(ceiling.ChildCount() - 1));
    ASSERT_NE(hung, nullptr);
    // The crown section is 60 high, so its group starts 60 below the ceiling.
    EXPECT_EQ(hung->placement.PositionZ, -60);
    ASSERT_NE(dynamic_cast<const CLoftPart*>(hung->Child(0)), nullptr);
    EXPECT_EQ(dynamic_cast<const CLoftPart*>(hung->Child(0))->Side, 1);
}

TEST_F(PanellingCommandsTest, WaistLineOnlyOnPanellingAtThePickedHeight)
{
    CWallPanelGroup* panelling = PanelNorthWall(600);
    ASSERT_NE(panelling, nullptr);
    const CGuiGroup* panel = AsGroup(panelling->Child(0));
    ASSERT_NE(panel, nullptr);
    irr::scene::ISceneNode* node = panel->Child(0)->sceneNode;
    ASSERT_NE(node, nullptr);
    const std::string text = "SectFile=" + Bundled("/定制产品/护墙板/sects/腰线.xml");
    const std::size_t children = panelling->ChildCount();
    irr::core::vector3df hit = node->getAbsolutePosition();
    // 12 scene units are a height of 1200, which the waist line has to take over.
    hit.Y = 12.0f;

    // With this position type the command ends normally, but it asks nothing, draws nothing and
    // adds nothing.
    EXPECT_EQ(RunPicked(protocol::CommandSectionTrim, node, hit, text + "&PosType=5"), std::pair(CommandEnd::Frame, 0));
    EXPECT_EQ(panelling->ChildCount(), children);
    CComposeGroup& wardrobe = AddComposition();
    CGuiGroup& body = AddGroup(wardrobe, "柜体");
    AddPart(body, "左侧板", 18, 600, 2400);
    ASSERT_EQ(Realiser().RealiseComposition(wardrobe, false), 1);
    // The text is right this time, but the picked board belongs to a wardrobe, so the command
    // refuses before any dialog.
    EXPECT_EQ(RunPicked(protocol::CommandSectionTrim, body.Child(0)->sceneNode, hit, text + "&PosType=-1").first,
              CommandEnd::Refused);

    ui.AnswerModal([](QDialog& dialog) {
        dialog.findChild<QPushButton*>("1")->click();
        return ui::ModalResult::Ok;
    });
    EXPECT_EQ(RunPicked(protocol::CommandSectionTrim, node, hit, text + "&PosType=-1").first, CommandEnd::Frame);
    ASSERT_EQ(panelling->ChildCount(), children + 1);
    const CGuiGroup* waist = AsGroup(panelling->Child(children));
    EXPECT_EQ(waist->GoodsType, "腰线");
    // The group's height is measured from the panelling, so the panelling's own PositionZ is taken
    // off the picked 1200.
    EXPECT_NEAR(waist->placement.PositionZ, 1200.0 - panelling->placement.PositionZ, 0.5);
    // No formula: the line stays at the picked height and does not follow a variable.
    EXPECT_EQ(waist->fz, "");
}

TEST_F(PanellingCommandsTest, EditingPanellingTakesTheNumbersAndTheWaistLine)
{
    CWallPanelGroup* panelling = PanelNorthWall(600);
    ASSERT_NE(panelling, nullptr);
    // The panelling must start with a waist line, because the click below toggles the box and
    // would otherwise switch it on.
    ASSERT_FALSE(panelling->MidSect.empty());
    irr::scene::ISceneNode* node = AsGroup(panelling->Child(0))->Child(0)->sceneNode;
    // The panelling is named by the handle of one of its panels in the command text, so these
    // calls pass no picked node.
    const std::string handle = std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    ui.AnswerModal([](QDialog&) { return ui::ModalResult::Cancel; });
    // A cancelled edit is reported as refused.
    EXPECT_EQ(RunPicked(protocol::CommandEditWallPanelling, nullptr, {}, handle).first, CommandEnd::Refused);
    ui.AnswerModal([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("1115")->click();
        // Edit "1114" holds the number that ends up in the variable MP. The control numbers count
        // within one dialog only: in the ceiling dialog "1114" is a radio button.
        dialog.findChild<QLineEdit*>("1114")->setText("900");
        dialog.findChild<QPushButton*>("1")->click();
        return ui::ModalResult::Ok;
    });
    EXPECT_EQ(RunPicked(protocol::CommandEditWallPanelling, nullptr, {}, handle).first, CommandEnd::NoFrame);
    EXPECT_TRUE(panelling->MidSect.empty());
    double mp = 0;
    ASSERT_TRUE(panelling->GetVarValue("MP", mp));
    EXPECT_EQ(mp, 900);
}

}  // namespace
}  // namespace lib3d::test
