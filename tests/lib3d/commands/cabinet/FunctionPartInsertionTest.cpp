// Function parts dropped on the bay cabinet by their kind: a lintel beside a wall board, fittings
// checked against the back panel and the depth, side columns on the nearer side replacing the one
// there, doors handed to the host, a part of the picked group's kind replacing it.
#include "FunctionPartFixture.h"

#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

namespace lib3d::test {
namespace {

using platform::ui::Answer;
using FunctionPartInsertionTest = FunctionPartTest;

// The composition holds nothing but the wall board, so the lintel has no cabinet body to align to.
TEST_F(FunctionPartInsertionTest, LintelStandsBesideTheWallBoardFlushWithItsTop)
{
    cabinet = &AddCabinet();
    CGuiGroup& wall = Place(*cabinet, "墙板", {0, 0, 0}, {400, 18, 1800});
    CPanelPart& board = Board(wall, "墙板", {}, {400, 18, 1800});
    Realise(*cabinet);
    const std::string path = Template({"楣板", 300, 80, 18});

    ASSERT_TRUE(Insert(board, path, {200, 18, 900}));
    const std::vector<CGuiGroup*> lintels = OfKind(*cabinet, "楣板");
    ASSERT_EQ(lintels.size(), 1u);
    const CGuiGroup& lintel = *lintels.front();
    // Position and depth are checked as formula text: the depth follows D instead of keeping the
    // template's 18.
    EXPECT_EQ(lintel.fy, "0");
    EXPECT_EQ(lintel.fsy, "D");
    EXPECT_EQ(lintel.GroupType, 1);
    EXPECT_EQ(lintel.TemplateFile, path);
    // The hit was at height 900, yet the top edge has to meet the board's at 1800, which puts the
    // 80 high lintel at 1720.
    EXPECT_NEAR(lintel.placement.PositionZ + lintel.placement.SizeZ, 1800, 0.01);
    EXPECT_NE(lintel.Child(0)->sceneNode, nullptr);
}

TEST_F(FunctionPartInsertionTest, FittingsMustFitTheBackPanelAndTheDepth)
{
    struct Case {
        const char* what;
        double width;
        double compositionDepth;
        const char* message;  // "" when it goes in
    };
    // Each limit is tested from both sides. A width of 964 + 50 = 1014 still goes in and 1014.1
    // does not; the 400 deep part goes into a composition 514 deep but not 513. The depth cases
    // use a width of 300, so the width check cannot be what refuses them.
    const Case cases[] = {
        {"50 wider", 964 + 50, 600, ""},
        {"50.1 wider", 964 + 50.1, 600, "提示:宽度尺寸不匹配。"},
        {"depth 514", 300, 514, ""},
        {"depth 513", 300, 513, "提示:深度尺寸不匹配。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lists().compositions.clear();
        BuildPlan();
        BuildCabinet();
        cabinet->placement.SizeY = c.compositionDepth;
        // Looked up before the name changes; from here on the board is reached through `back`,
        // because a lookup by the old name would no longer find it.
        CCabinetPart* back = body->FindPartByName("背板");
        back->placement.ObjectName = "示例坊背板";
        Realise(*cabinet);
        // Without this the notice of the second case would still be recorded in the fourth, and
        // the comparison with a single message would fail.
        ui.ClearRecords();
        const std::size_t before = cabinet->ChildCount();

        // The last folder of the template's path, "内配件", is what the inserted part must carry as
        // its SpareText.
        const bool inserted = Insert(*back, Template({"挂件", c.width, 100, 400}, "定制/内配件"), {250, 9, 1500});
        EXPECT_EQ(inserted, std::string(c.message).empty());
        // A new part is appended, so the old child count doubles as its index below; a refused one
        // must leave the count as it was.
        EXPECT_EQ(cabinet->ChildCount(), before + (inserted ? 1 : 0));
        if (inserted)
            EXPECT_EQ(cabinet->Child(before)->placement.SpareText, "内配件");
        else
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(FunctionPartInsertionTest, SideColumnsGoToTheNearerSideAndASecondReplacesTheFirst)
{
    BuildCabinet();
    for (const char* nick : {"W", "TR", "TL", "H", "D"})
        cabinet->AddVar(nick, nick, "", 0);
    cabinet->SetVarValue("W", 1000);
    cabinet->SetVarValue("TR", 125);
    cabinet->SetVarValue("H", 2000);
    cabinet->SetVarValue("D", 600);
    Realise(*cabinet);
    CCabinetPart& right = *body->FindPartByName("右侧板");
    CCabinetPart& left = *body->FindPartByName("左侧板");
    const std::string path = Template({"侧饰柱", 125, 2000, 600});

    // The insertion asks its question while it runs, so the answer has to be queued before each
    // drop. With the cabinet 1000 wide, x 990 is nearer the right side and x 10 nearer the left.
    ui.AnswerMessageBox(Answer::No);
    ASSERT_TRUE(Insert(right, path, {990, 300, 1000}));
    ui.AnswerMessageBox(Answer::No);
    ASSERT_TRUE(Insert(left, path, {10, 300, 1000}));
    std::vector<CGuiGroup*> columns = OfKind(*cabinet, "侧饰柱");
    ASSERT_EQ(columns.size(), 2u);
    // The children keep the order of the drops, right column first. W-TR gives 1000 - 125 = 875,
    // so the 125 wide column ends at the cabinet's right edge.
    EXPECT_EQ(columns[0]->fx, "W-TR");
    EXPECT_EQ(columns[1]->fx, "TL-125");
    EXPECT_EQ(columns[0]->fz, "0");
    EXPECT_EQ(columns[0]->fsz, "H");
    EXPECT_EQ(columns[0]->MoveType, -1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"提示:是否加外侧板？", "提示:是否加外侧板？"}));

    // Another on the right takes the first one's place, formulas and size, and it goes.
    columns[0]->placement.SizeZ = 1900;
    // Formula and size agree (2000 - 100 = 1900) but differ from the template's 2000 and from the
    // "H" a fresh column gets, so finding them on the new column proves they were taken over.
    columns[0]->fsz = "H-100";
    // Copied as a number because the column it belongs to is removed by the next insertion.
    const double x = columns[0]->placement.PositionX;
    ui.ClearRecords();
    // No answer is queued this time: a replacement must not ask about the outer side board, which
    // the empty message list confirms.
    ASSERT_TRUE(Insert(right, path, {990, 300, 1000}));
    columns = OfKind(*cabinet, "侧饰柱");
    ASSERT_EQ(columns.size(), 2u);
    // Removing the old right column moves the left one to index 0, and its replacement is appended
    // at index 1.
    const CGuiGroup& second = *columns[1];
    EXPECT_EQ(second.fx, "W-TR");
    EXPECT_EQ(second.fsz, "H-100");
    EXPECT_DOUBLE_EQ(second.placement.PositionX, x);
    EXPECT_DOUBLE_EQ(second.placement.SizeZ, 1900);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FunctionPartInsertionTest, AHingedDoorIsHandedToTheHostWithTheCompositionsId)
{
    BuildCabinet();
    Realise(*cabinet);
    const std::size_t before = cabinet->ChildCount();
    const std::string path = Template({"掩门", 473, 1964, 18});
    CCabinetPart& back = *body->FindPartByName("背板");
    const FunctionPartDrop drop = DropAt(back, {250, 9, 1500});
    // The command row takes its target from this callback instead of a drop passed in. It captures
    // by reference, so `back` and `drop` must outlive the run.
    context->pick = [&] { return CabinetPick{back.sceneNode, drop.hit, {0, 0, 1}}; };
    // Emptied first so that the text read afterwards can only come from this command.
    controller.session.hostChannel.hostCommandText.clear();

    EXPECT_NE(FindCabinetCommandRow(protocol::CommandInsertFunctionPart)->run(*context, path), CommandEnd::Refused);
    const std::string& posted = controller.session.hostChannel.hostCommandText;
    EXPECT_TRUE(posted.starts_with("command=NewPivotDoor&GuiNode=")) << posted;
    EXPECT_EQ(GetRecordValue("XmlFile", posted), path);
    const int id = std::stoi(GetRecordValue("GuiNode", posted));
    // The posted id must lead back to the composition itself, not to the picked back panel or the
    // body that holds it.
    EXPECT_EQ(FindPartByNodeID(controller.session.cabinet.Model(), NodeID{static_cast<std::uint32_t>(id)}), cabinet);
    EXPECT_FALSE(GetRecordValue("xpos", posted).empty());
    // The command only posts the request; it adds no door group of its own.
    EXPECT_EQ(cabinet->ChildCount(), before);
}

TEST_F(FunctionPartInsertionTest, ADrawerOnADrawerAsksAndYesKeepsPlaceAndSize)
{
    BuildCabinet();
    Realise(*cabinet);
    const std::string path = Template({"抽屉", 400, 200, 450});
    // Place and size are copied before the drop because the old drawer is gone after a Yes. Later
    // its pointer is only compared, never followed.
    const Vec3d at{drawer->placement.PositionX, drawer->placement.PositionY, drawer->placement.PositionZ};
    const Vec3d size{drawer->placement.SizeX, drawer->placement.SizeY, drawer->placement.SizeZ};
    CCabinetPart& front = *drawer->FindPartByName("面板");

    ui.AnswerMessageBox(Answer::No);
    // A No makes the insertion report failure and leaves the very same drawer object in place.
    EXPECT_FALSE(Insert(front, path, {250, 580, 100}));
    EXPECT_EQ(OfKind(*cabinet, "抽屉"), std::vector<CGuiGroup*>{drawer});

    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_TRUE(Insert(front, path, {250, 580, 100}));
    // The records are not cleared between the two drops, so the question appears once for the No
    // and once for the Yes.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"软件提示:是否替换现有物体？", "软件提示:是否替换现有物体？"}));
    const std::vector<CGuiGroup*> drawers = OfKind(*cabinet, "抽屉");
    ASSERT_EQ(drawers.size(), 1u);
    const ObjectPlacement& p = drawers.front()->placement;
    EXPECT_NE(drawers.front(), drawer);
    EXPECT_DOUBLE_EQ(p.PositionX, at.x);
    EXPECT_DOUBLE_EQ(p.PositionY, at.y);
    EXPECT_DOUBLE_EQ(p.PositionZ, at.z);
    // The size must be the old drawer's, not the template's 400 x 200 x 450.
    EXPECT_DOUBLE_EQ(p.SizeX, size.x);
    EXPECT_DOUBLE_EQ(p.SizeY, size.y);
    EXPECT_DOUBLE_EQ(p.SizeZ, size.z);
    EXPECT_NE(drawers.front()->Child(0)->sceneNode, nullptr);
}

TEST_F(FunctionPartInsertionTest, OverTheFloorOnlyAModelIsPlacedAsACabinetOfItsOwn)
{
    irr::scene::ISceneNode* floor = nullptr;
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        if (quvavr::GetNodeKind(node) == NodeKindFloor)
            floor = node;
    ASSERT_NE(floor, nullptr);
    // The pick is given in scene coordinates, while the placement checked below is in plan
    // coordinates, so the point 2000, 1500 has to survive the conversion there and back. The scene
    // vector holds floats, hence the tolerance of 0.5.
    const irr::core::vector3df hit = PlanToScene(2000, 1500, 0);
    context->pick = [&] { return CabinetPick{floor, hit, {0, 1, 0}}; };
    const CabinetCommandRow& row = *FindCabinetCommandRow(protocol::CommandInsertFunctionPart);

    const std::size_t before = Lists().compositions.size();
    // A lintel needs a cabinet to belong to, so over the floor it is refused and the list stays as
    // long as before; the model then adds exactly one composition.
    EXPECT_EQ(row.run(*context, Template({"楣板", 300, 80, 18})), CommandEnd::Refused);
    EXPECT_EQ(Lists().compositions.size(), before);
    EXPECT_EQ(row.run(*context, Template({"模型", 400, 400, 400})), CommandEnd::NoFrame);
    ASSERT_EQ(Lists().compositions.size(), before + 1);
    const ObjectPlacement& placed = Lists().compositions.back()->placement;
    EXPECT_NEAR(placed.PositionX, 2000, 0.5);
    EXPECT_NEAR(placed.PositionY, 1500, 0.5);
    EXPECT_EQ(placed.PositionZ, 0);
    // Nothing under the cursor: refused.
    context->pick = [] { return CabinetPick{}; };
    EXPECT_EQ(row.run(*context, Template({"模型", 400, 400, 400})), CommandEnd::Refused);
}

}  // namespace
}  // namespace lib3d::test
