// Racks and boards from templates in the bay cabinet on the null-driver room: the bundled wine
// rack fills the bay in front of the back board, its formulas following the board; the bundled frame
// board takes the place of a carcass side (turned, its depth formula as its width formula), of a
// shelf (laid flat) or fills a bay; a frame that cannot be laid out leaves the old board; a board
// thin along x becomes a slotted bar of the template's section; a one-board group goes back
// into the cabinet body, splitting the boards it crosses.
#include "tests/lib3d/cabinet/realise/BayCabinet.h"

#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/realise/BoardGroupDissolve.h"
#include "lib3d/cabinet/realise/FrameAndSlotBoards.h"
#include "lib3d/cabinet/realise/WineRackPlacement.h"
#include "platform/fs/ProgramFolder.h"

#include <algorithm>
#include <fstream>

namespace lib3d::test {
namespace {

class FrameAndSlotBoardsTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        BuildCabinet();
    }

    static std::string FrameTemplate() { return platform::fs::ProgramPath("\\定制产品\\功能件\\框式板\\框式板.xml"); }

    std::string WriteTemplate(std::string_view name, std::string_view xml)
    {
        const std::string path = files.path().toStdString() + "/" + std::string(name);
        std::ofstream(path, std::ios::binary) << xml;
        return path;
    }

    CFrameBoardGroup* FrameBoard() const
    {
        for (std::size_t i = 0; i < cabinet->ChildCount(); ++i)
            if (auto* board = dynamic_cast<CFrameBoardGroup*>(cabinet->Child(i)))
                return board;
        return nullptr;
    }
};

TEST_F(FrameAndSlotBoardsTest, WineRackFillsTheBayInFrontOfTheBackBoard)
{
    CCabinetPart& back = *body->FindPartByName("背板");
    back.placement.PositionY = 20;
    back.placement.SizeY = 5;
    Realise(*cabinet);
    const std::string path = platform::fs::ProgramPath("\\定制产品\\功能件\\酒格架\\酒格架.xml");
    const std::size_t children = cabinet->ChildCount();
    ASSERT_TRUE(PlaceWineRackInBay(Realiser(), *cabinet, At(*cabinet, {200, 300, 1500}), path));
    ASSERT_EQ(cabinet->ChildCount(), children + 1);
    auto* placed = dynamic_cast<CWineRack*>(cabinet->Child(children));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->fy, "25");
    EXPECT_EQ(placed->fsy, "D-GD-(25)");
    EXPECT_EQ(placed->GroupType, 1);
    const ObjectPlacement& p = placed->placement;
    EXPECT_NEAR(p.PositionX, 18, 0.01);
    EXPECT_DOUBLE_EQ(p.PositionY, 25);
    EXPECT_NEAR(p.PositionZ, 1218, 0.01);
    EXPECT_NEAR(p.SizeX, 473, 0.01);
    EXPECT_NEAR(p.SizeY, 575, 0.01);
    EXPECT_NEAR(p.SizeZ, 764, 0.01);
    ASSERT_GT(placed->ChildCount(), 0u);
    EXPECT_TRUE(placed->Child(0)->sceneNode);

    // A template of another kind adds nothing; outside the cabinet there is no bay.
    const std::string frame = FrameTemplate();
    EXPECT_TRUE(PlaceWineRackInBay(Realiser(), *cabinet, At(*cabinet, {200, 300, 1500}), frame));
    EXPECT_FALSE(PlaceWineRackInBay(Realiser(), *cabinet, At(*cabinet, {-500, 300, 1500}), path));
    EXPECT_EQ(cabinet->ChildCount(), children + 1);
}

TEST_F(FrameAndSlotBoardsTest, FrameBoardTakesThePlaceOfTheBoardPicked)
{
    CCabinetPart& side = *body->FindPartByName("左侧板");
    side.fsx = "TL";
    side.fsy = "D-BD";
    side.fsz = "H";
    Realise(*cabinet);
    ASSERT_TRUE(PlaceFrameBoard(Realiser(), side, At(*cabinet, {19, 300, 600}), FrameTemplate()));
    EXPECT_EQ(body->FindPartByName("左侧板"), nullptr);
    CFrameBoardGroup* frame = FrameBoard();
    ASSERT_TRUE(frame);
    const ObjectPlacement& p = frame->placement;
    EXPECT_EQ(p.ObjectName, "左侧板");
    EXPECT_EQ(p.RotationZ, 90);
    EXPECT_EQ(frame->fsx, "D-BD");
    EXPECT_EQ(frame->fsy, "TL");
    EXPECT_EQ(frame->fsz, "H");
    EXPECT_EQ(frame->fx, "TL");
    EXPECT_EQ(frame->MoveType, -1);
    EXPECT_DOUBLE_EQ(p.SizeX, 600);
    EXPECT_DOUBLE_EQ(p.SizeZ, 1982);
    EXPECT_DOUBLE_EQ(p.PositionX, 20);  // moved across by its own depth
    EXPECT_GT(frame->ChildCount(), 0u);
    EXPECT_TRUE(frame->Child(0)->sceneNode);

    // A second frame board on the shelf lies flat in its place.
    const double shelfZ = leftShelf->placement.PositionZ;
    ASSERT_TRUE(PlaceFrameBoard(Realiser(), *leftShelf->Child(0), At(*cabinet, {200, 300, 1219}), FrameTemplate()));
    CFrameBoardGroup* flat = nullptr;
    for (std::size_t i = 0; i < cabinet->ChildCount(); ++i)
        if (auto* board = dynamic_cast<CFrameBoardGroup*>(cabinet->Child(i)); board && board->Flat == 1)
            flat = board;
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->RotationX, 90);
    EXPECT_EQ(flat->MoveType, 2);
    EXPECT_DOUBLE_EQ(flat->placement.SizeX, 473);
    EXPECT_DOUBLE_EQ(flat->placement.SizeZ, 560);
    EXPECT_DOUBLE_EQ(flat->placement.PositionZ, shelfZ + 20);
    EXPECT_EQ(cabinet->IndexOfChild(leftShelf), -1);
}

TEST_F(FrameAndSlotBoardsTest, FrameThatCannotBeLaidOutLeavesTheBoard)
{
    Realise(*cabinet);
    const std::string path = WriteTemplate(
        "框.xml", R"(<SingleGroup Name="框式板" GoodsType="框式板" FrameSectX="无.xml" FrameSectY="无.xml"><VarList>)"
                  R"(<Var NickName="W" Value="500"/><Var NickName="H" Value="900"/><Var NickName="D" Value="20"/>)"
                  R"(</VarList></SingleGroup>)");
    const std::size_t children = cabinet->ChildCount();
    CCabinetPart& side = *body->FindPartByName("左侧板");
    EXPECT_FALSE(PlaceFrameBoard(Realiser(), side, At(*cabinet, {19, 300, 600}), path));
    EXPECT_EQ(body->FindPartByName("左侧板"), &side);
    EXPECT_TRUE(side.sceneNode);
    EXPECT_EQ(cabinet->ChildCount(), children);
    // A board of no composition's has no bay.
    EXPECT_FALSE(PlaceFrameBoard(Realiser(), side, At(*cabinet, {-500, 300, 600}), FrameTemplate()));
}

TEST_F(FrameAndSlotBoardsTest, BoardThinAlongXBecomesASlottedBar)
{
    Realise(*cabinet);
    const std::string path = WriteTemplate(
        "槽式板.xml", R"(<SingleGroup Name="槽板" GoodsType="槽式板" pid="S7" )"
                      R"(SectFile="\定制产品\功能件\框式板\sects\框式竖框.xml"><VarList>)"
                      R"(<Var NickName="W" Value="120"/><Var NickName="T" Value="16"/></VarList></SingleGroup>)");
    CCabinetPart& board = *middle->Child(0);
    board.fsx = "T";
    const ObjectPlacement was = board.placement;
    ASSERT_TRUE(ConvertBoardToSlotBoard(Realiser(), board, path));
    ASSERT_EQ(middle->ChildCount(), 1u);
    auto* bar = dynamic_cast<CVbarPart*>(middle->Child(0));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->sceneNode);
    EXPECT_EQ(bar->placement.ObjectName, was.ObjectName);
    EXPECT_DOUBLE_EQ(bar->placement.SizeX, 16);
    EXPECT_DOUBLE_EQ(bar->placement.SizeY, was.SizeY);
    EXPECT_DOUBLE_EQ(bar->placement.SizeZ, was.SizeZ);
    EXPECT_TRUE(bar->fsx.empty());
    EXPECT_EQ(bar->countdir, 2);
    EXPECT_DOUBLE_EQ(bar->shapewidth, 120);
    EXPECT_EQ(bar->pid, "S7");
    EXPECT_NE(bar->sectfile.find("框式竖框.xml"), std::string::npos);

    // A shelf is thin along z; a missing template changes nothing either.
    CCabinetPart& shelf = *leftShelf->Child(0);
    EXPECT_FALSE(ConvertBoardToSlotBoard(Realiser(), shelf, path));
    EXPECT_FALSE(ConvertBoardToSlotBoard(Realiser(), *body->FindPartByName("背板"), files.path().toStdString() + "/无.xml"));
    EXPECT_EQ(leftShelf->Child(0), &shelf);
    EXPECT_TRUE(body->FindPartByName("背板"));
}

TEST_F(FrameAndSlotBoardsTest, OneBoardGroupGoesBackIntoTheBody)
{
    // The back board stands 20 deep, so the divider (from y 9) crosses it.
    body->FindPartByName("背板")->placement.SizeY = 20;
    Realise(*cabinet);
    const std::size_t bodyBoards = body->ChildCount();
    DissolveBoardGroup(Realiser(), *middle);
    EXPECT_EQ(cabinet->IndexOfChild(middle), -1);
    CCabinetPart* board = body->FindPartByName("中竖板");
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->sceneNode);
    EXPECT_EQ(board->AlignZ, -1);
    EXPECT_DOUBLE_EQ(board->placement.PositionX, 491);
    EXPECT_DOUBLE_EQ(board->placement.SizeZ, 1964);
    std::vector<CCabinetPart*> parts;
    body->CollectParts(parts, "panel");
    const auto backs = std::count_if(parts.begin(), parts.end(),
                                     [](const CCabinetPart* p) { return p->placement.ObjectName == "背板"; });
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(body->ChildCount(), bodyBoards + 2);
}

}  // namespace
}  // namespace lib3d::test
