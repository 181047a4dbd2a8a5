// The cabinet commands that fit a cabinet to the room and edge it, on the null-driver room:
// square columns and beams the cabinet gives way to, a lintel stretched along its wall onto the
// panelling, closing lines from a section on a cabinet or alone on a wall, and board edgings
// only on a horizontal profile board.
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>

#include <string>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;
using irr::core::vector3df;

class RoomTrimCommandsTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        counter = FrameCounterNode::AddTo(Scene());
    }

    // The command with `node` picked at `hit`: its ending and the frames drawn, the ending's frame
    // drawn as the routing draws it.
    std::pair<CommandEnd, int> RunRoomCommand(int id, irr::scene::ISceneNode* node, const vector3df& hit,
                                              const std::string& text)
    {
        SessionCabinetHost host(controller.session);
        CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(),
                                [node, hit] { return CabinetPick{node, hit}; }, false};
        const int before = counter->frames;
        const CabinetCommandRow& row = *FindCabinetCommandRow(id);
        const CommandEnd end = row.run(c, text).value_or(row.end);
        if (end == CommandEnd::Frame || end == CommandEnd::Failed)
            controller.RenderFrame();
        return {end, counter->frames - before};
    }

    // The room's first wall, the north one.
    irr::scene::ISceneNode* NorthWall()
    {
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
            if (quvavr::GetNodeKind(node) == NodeKindWall)
                return node;
        }
        return nullptr;
    }

    // The size variables a composition's template gives it.
    static void AddSizeVariables(CComposeGroup& composition)
    {
        const ObjectPlacement& p = composition.placement;
        composition.AddVar("W", "宽度", "", p.SizeX);
        composition.AddVar("H", "高度", "", p.SizeZ);
        composition.AddVar("D", "深度", "", p.SizeY);
    }

    // A 1200 x 600 x 2400 wardrobe at the plan's origin with one body between two sides, selected.
    CComposeGroup& SelectedWardrobe(CGuiGroup** bodyOut = nullptr)
    {
        CComposeGroup& wardrobe = AddComposition();
        AddSizeVariables(wardrobe);
        CGuiGroup& body = AddGroup(wardrobe, "柜体");
        AddPart(body, "左侧板", 18, 600, 2400);
        AddPart(body, "右侧板", 18, 600, 2400).placement.PositionX = 1182;
        EXPECT_EQ(Realiser().RealiseComposition(wardrobe, false), 1);
        controller.session.selection.nodes = {body.Child(0)->sceneNode};
        if (bodyOut)
            *bodyOut = &body;
        return wardrobe;
    }

    // A box node of the plan size (mm) centred on the plan point, listed as the room's nodes are.
    irr::scene::ISceneNode* AddRoomBox(const char* name, const Vec3d& centre, const Vec3d& size)
    {
        irr::scene::ISceneNode* node = Scene().addCubeSceneNode(
            1.0f, nullptr, -1, PlanToScene(centre.x, centre.y, centre.z),
            vector3df(0, 0, 0), vector3df(float(size.x * 0.01), float(size.z * 0.01), float(size.y * 0.01)));
        node->setName(name);
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // A profile section of the position type, `width` x `height` mm, in the temporary folder.
    std::string WriteTrimSection(const char* name, int posType, int width, int height)
    {
        const std::string path = files.filePath(QString::fromUtf8(name) + ".xml").toStdString();
        const std::string w = std::to_string(width);
        const std::string h = std::to_string(height);
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><section><shape type=\"pline\" vertcount=\"4\">"
                                "<vertex pos=\"0,0,0\"/><vertex pos=\"" + w + ",0,0\"/><vertex pos=\"" + w + "," + h +
                                ",0\"/><vertex pos=\"0," + h + ",0\"/></shape><qvshapes pid=\"T\" PosType=\"" +
                                std::to_string(posType) + "\" width=\"" + w + "\" height=\"" + h + "\"/></section>";
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.data(), static_cast<qint64>(xml.size()));
        return path;
    }

    static const CCabinetPart* NamedChild(const CGuiGroup& group, std::string_view name)
    {
        for (std::size_t i = 0; i < group.ChildCount(); ++i) {
            if (group.Child(i)->placement.ObjectName == name)
                return group.Child(i);
        }
        return nullptr;
    }

    FrameCounterNode* counter = nullptr;
};

TEST_F(RoomTrimCommandsTest, ColumnsAtTheEndsAndBeamsOverTheCabinetMakeItGiveWay)
{
    const struct {
        const char* name;
        Vec3d centre;
        Vec3d size;
        const char* board;  // the board made for it, "" for none
        double boardX;
        double boardY;  // depth of an upright, height of a shelf's place
    } cases[] = {
        // 3 mm inside the left side, 100 wide: room on side 0, 53 wide, as deep as its front.
        {"方柱1", {3, 50, 1200}, {100, 200, 2400}, "中竖板", 53, 150},
        // 20 mm inside the right side: 50 + 20 wide on side 1.
        {"方柱2", {1180, 50, 1200}, {100, 200, 2400}, "中竖板", 1200 - 70 - 18, 150},
        {"方柱3", {600, 50, 1200}, {100, 200, 2400}, "", 0, 0},  // in the middle
        {"立柱", {3, 50, 1200}, {100, 200, 2400}, "", 0, 0},     // no column by name
        // A beam over the front half coming 150 down: a shelf under it, 200 deep.
        {"梁1", {600, 100, 2250}, {1200, 200, 300}, "中横板", 18, 2400 - 150 - 18},
        {"梁2", {600, 450, 2250}, {1200, 200, 300}, "", 0, 0},  // over the back half, shallow
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        controller.ClearScene();
        BuildPlan();
        counter = FrameCounterNode::AddTo(Scene());
        CComposeGroup& wardrobe = SelectedWardrobe();
        irr::scene::ISceneNode* node = AddRoomBox(tc.name, tc.centre, tc.size);
        EXPECT_EQ(RunRoomCommand(protocol::CommandColumnsAndBeams, nullptr, {}, ""), std::pair(CommandEnd::Frame, 1));
        const CCabinetPart* board = NamedChild(*AsGroup(wardrobe.Child(0)), tc.board);
        if (*tc.board == '\0') {
            EXPECT_EQ(NamedChild(*AsGroup(wardrobe.Child(0)), "中竖板"), nullptr);
            EXPECT_EQ(NamedChild(*AsGroup(wardrobe.Child(0)), "中横板"), nullptr);
            continue;
        }
        ASSERT_NE(board, nullptr);
        EXPECT_NEAR(board->placement.PositionX, tc.boardX, 0.5);
        if (std::string(tc.board) == "中竖板")
            EXPECT_NEAR(board->placement.SizeY, tc.boardY, 0.5);
        else
            EXPECT_NEAR(board->placement.PositionZ, tc.boardY, 0.5);
        node->remove();
    }
}

TEST_F(RoomTrimCommandsTest, ADeepBeamLowersTheCabinetUnderIt)
{
    CComposeGroup& wardrobe = SelectedWardrobe();
    // Deeper than the cabinet, its node placed 2200 above the floor.
    AddRoomBox("梁", {600, 350, 2200}, {1200, 700, 200});
    EXPECT_EQ(RunRoomCommand(protocol::CommandColumnsAndBeams, nullptr, {}, ""), std::pair(CommandEnd::Frame, 1));
    EXPECT_NEAR(wardrobe.placement.SizeZ, 2200.0, 0.5);
    EXPECT_NEAR(wardrobe.placement.SizeX, 1200.0, 0.5);
    EXPECT_NEAR(wardrobe.placement.SizeY, 600.0, 0.5);
}

TEST_F(RoomTrimCommandsTest, LintelSpansItsWallAndSitsOnThePanelling)
{
    irr::scene::ISceneNode* wall = NorthWall();
    ASSERT_NE(wall, nullptr);
    CComposeGroup& lintel = AddComposition("楣板", "楣板1");
    lintel.placement.SizeX = 600;
    lintel.placement.SizeY = 20;
    lintel.placement.SizeZ = 200;
    lintel.placement.PositionX = 1000;
    lintel.placement.PositionZ = 2000;
    AddSizeVariables(lintel);
    CGuiGroup& board = AddGroup(lintel, "楣板", "楣板");
    AddPart(board, "楣板", 600, 20, 200);
    ASSERT_EQ(Realiser().RealiseComposition(lintel, false), 1);
    controller.session.selection.nodes = {board.Child(0)->sceneNode};

    // Not on a wall: refused.
    EXPECT_EQ(RunRoomCommand(protocol::CommandStretchAlongWall, nullptr, {}, "").first, CommandEnd::Refused);

    auto panelling = std::make_unique<CWallPanelGroup>();
    panelling->GoodsType = "护墙板";
    panelling->wallNode = wall;
    panelling->placement.PositionZ = 100;
    panelling->placement.SizeZ = 1000;
    Lists().compositions.push_back(std::move(panelling));
    lintel.wallNode = wall;
    EXPECT_EQ(RunRoomCommand(protocol::CommandStretchAlongWall, nullptr, {}, ""), std::pair(CommandEnd::Frame, 1));
    EXPECT_NEAR(lintel.placement.SizeX, 4000.0, 1.0);
    EXPECT_NEAR(lintel.placement.PositionX, 0.0, 1.0);  // from the wall's first end
    EXPECT_NEAR(lintel.placement.PositionZ, 100.0 + 1000.0 - 200.0, 0.01);
    EXPECT_NEAR(lintel.placement.SizeZ, 200.0, 0.01);
}

TEST_F(RoomTrimCommandsTest, ClosingLinesStandAtTheNearerEndOrAloneOnTheWall)
{
    CGuiGroup* body = nullptr;
    CComposeGroup& wardrobe = SelectedWardrobe(&body);
    irr::scene::ISceneNode* picked = body->Child(0)->sceneNode;
    const std::string plain = WriteTrimSection("收口线", 2, 20, 60);
    const std::string inner = WriteTrimSection("阴角收口线", 2, 20, 60);
    const struct {
        const std::string* section;
        double x;  // plan x of the pick in the wardrobe
        double trimX;
        const char* fx;
        double trimY;
        const char* fy;
    } cases[] = {
        {&plain, 100, 0, "0", 0, "0"},
        {&plain, 1100, 1200, "W", 0, "0"},
        {&inner, 100, 0, "0", 600, "D"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(*tc.section + " " + std::to_string(tc.x));
        const std::size_t before = wardrobe.ChildCount();
        EXPECT_EQ(RunRoomCommand(protocol::CommandSectionTrim, picked, PlanToScene(tc.x, 300, 1200),
                                 "SectFile=" + *tc.section + "&PosType=2")
                      .first,
                  CommandEnd::Frame);
        ASSERT_EQ(wardrobe.ChildCount(), before + 1);
        const CGuiGroup& line = *AsGroup(wardrobe.Child(before));
        EXPECT_EQ(line.GoodsType, "收口线");
        EXPECT_EQ(line.placement.ObjectName, GetFileBaseName(*tc.section));
        EXPECT_EQ(line.placement.PositionX, tc.trimX);
        EXPECT_EQ(line.fx, tc.fx);
        EXPECT_EQ(line.placement.PositionY, tc.trimY);
        EXPECT_EQ(line.fy, tc.fy);
        EXPECT_EQ(line.placement.PositionZ, 0);
        EXPECT_EQ(line.fsz, "H");
        EXPECT_NEAR(line.placement.SizeZ, 2400.0, 0.01);
        EXPECT_EQ(line.Child(0)->fsy, "D");
    }

    // Alone on the wall: a composition of its own as high as the wall, the wall remembered.
    irr::scene::ISceneNode* wall = NorthWall();
    ASSERT_NE(wall, nullptr);
    const std::size_t listed = Lists().compositions.size();
    EXPECT_EQ(RunRoomCommand(protocol::CommandSectionTrim, wall, PlanToScene(1000, -1, 1000), "SectFile=" + plain + "&PosType=2")
                  .first,
              CommandEnd::Frame);
    ASSERT_EQ(Lists().compositions.size(), listed + 1);
    const CComposeGroup& alone = *Lists().compositions.back();
    EXPECT_EQ(alone.GoodsType, "收口线");
    EXPECT_EQ(alone.wallNode, wall);
    EXPECT_EQ(alone.MoveType, -1);
    EXPECT_EQ(alone.TempleName, "收口线");
    EXPECT_NEAR(alone.placement.SizeZ, 2800.0, 0.5);
    EXPECT_EQ(alone.ChildCount(), 1u);

    // A section that does not load: refused.
    EXPECT_EQ(RunRoomCommand(protocol::CommandSectionTrim, picked, {}, "SectFile=" + plain + ".none&PosType=2").first,
              CommandEnd::Refused);
}

TEST_F(RoomTrimCommandsTest, BoardEdgingOnlyAlongAHorizontalProfileBoardAndReplacesAnEdging)
{
    CGuiGroup* body = nullptr;
    CComposeGroup& wardrobe = SelectedWardrobe(&body);
    CGuiGroup& shelf = AddGroup(wardrobe, "层板", "层板");
    shelf.placement.PositionX = 18;
    shelf.placement.PositionZ = 1000;
    shelf.placement.SizeX = 1164;
    shelf.placement.SizeY = 560;
    shelf.placement.SizeZ = 25;
    shelf.fx = "18";
    shelf.fy = "0";
    shelf.fsx = "W-36";
    shelf.fsy = "D-40";
    CHbarPart& bar = AddPart<CHbarPart>(shelf, "层板", 1164, 560, 25);
    bar.sectfile = WriteTrimSection("层板截面", 3, 560, 25);
    ASSERT_EQ(Realiser().RealiseComposition(wardrobe, false), 2);
    const std::string edging = WriteTrimSection("层板收边", 3, 40, 20);
    const std::size_t before = wardrobe.ChildCount();

    // On the cabinet's side board: told, nothing added.
    EXPECT_EQ(RunRoomCommand(protocol::CommandTrim, body->Child(0)->sceneNode, {}, edging).first, CommandEnd::Refused);
    EXPECT_EQ(wardrobe.ChildCount(), before);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "软件提示:层板收边必须附着到层板或横板。");

    EXPECT_EQ(RunRoomCommand(protocol::CommandTrim, shelf.Child(0)->sceneNode, {}, edging).first, CommandEnd::Frame);
    ASSERT_EQ(wardrobe.ChildCount(), before + 1);
    const CGuiGroup* first = AsGroup(wardrobe.Child(before));
    EXPECT_EQ(first->GoodsType, "板包边");
    EXPECT_EQ(first->placement.PositionX, 18);
    EXPECT_EQ(first->placement.PositionY, 560);
    EXPECT_EQ(first->placement.PositionZ, 1000 + 25 - 20);
    EXPECT_EQ(first->fx, "18");
    EXPECT_EQ(first->fy, "0+D-40");
    EXPECT_EQ(first->fsx, "W-36");
    EXPECT_EQ(first->GetVarExp("W"), "W-36");

    // Dropped on that edging, a new one takes its place.
    ASSERT_NE(first->Child(0)->sceneNode, nullptr);
    EXPECT_EQ(RunRoomCommand(protocol::CommandTrim, first->Child(0)->sceneNode, {}, edging).first, CommandEnd::Frame);
    ASSERT_EQ(wardrobe.ChildCount(), before + 1);
    const CGuiGroup* second = AsGroup(wardrobe.Child(before));
    EXPECT_EQ(second->GoodsType, "板包边");
    EXPECT_EQ(second->fy, "0+D-40");
    EXPECT_EQ(second->placement.PositionZ, 1000 + 25 - 20);
}

}  // namespace
}  // namespace lib3d::test
