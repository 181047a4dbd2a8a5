// The dividers and shelf rows a wardrobe is ordered with, through every later change of its
// carcass: a board the user placed keeps its place, each other board of the order stands where
// the order lays it at the new values (a divider in the middle of its bay, a shelf at its row's
// height in a wardrobe ordered so), and every shelf fills the bay between the uprights at its
// height, so that none runs through a board. A divider of the order shares the
// bays the template leaves. A board's thickness set in the board editor lays the wardrobe again:
// its leaves fill the opening, its shelves end at the sides.
#include "CabinetTrees.h"

#include "lib3d/cabinet/realise/CabinetCopies.h"
#include "lib3d/cabinet/realise/GroupDrags.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/WardrobeLoading.h"
#include "lib3d/commands/cabinet/DoorDrop.h"
#include "protocol/HostProtocol.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

// The bundled two-door wardrobe's carcass with a variable for each board's thickness (left and
// right side TL, TR, back BD, bottom DB, top TB) and no kick, so that every thickness reaches it
// from the board editor; a shelf and a rail in the right bay.
constexpr const char* kThicknessWardrobe = R"(<?xml version="1.0" encoding="UTF-8"?>
<ComposeGroup Name="两门衣柜" GoodsType="整体衣柜" TempleName="板厚衣柜" GroupType="0">
  <VarList Name="参数列表">
    <Var Name="宽度" NickName="W" Value="1800" Min="1200" Max="2400"/>
    <Var Name="高度" NickName="H" Value="2400" Min="2000" Max="2700"/>
    <Var Name="深度" NickName="D" Value="600" Min="450" Max="650"/>
    <Var Name="轨道位" NickName="GD" Value="50"/>
    <Var Name="板厚" NickName="T" Value="18" Min="9" Max="50"/>
    <Var Name="左侧板厚" NickName="TL" Value="18"/>
    <Var Name="右侧板厚" NickName="TR" Value="18"/>
    <Var Name="背板厚" NickName="BD" Value="9"/>
    <Var Name="底板厚" NickName="DB" Value="18"/>
    <Var Name="顶板厚" NickName="TB" Value="18"/>
    <Var Name="左开间" NickName="L1" Value="900" Min="400" Max="1200" Type="0"/>
    <Var Name="右开间" NickName="L2" Value="846" Type="1"/>
  </VarList>
  <SingleGroup type="0" Name="柜体" GoodsType="柜体" zpos="0">
    <ObjectList Name="物体列表">
      <Object class="panel" Name="左侧板"><Var Name="pos_x" Value="0"/><Var Name="pos_y" Value="0"/><Var Name="pos_z" Value="0"/><Var Name="size_x" Value="TL"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object>
      <Object class="panel" Name="中侧板"><Var Name="pos_x" Value="TL+L1"/><Var Name="pos_y" Value="BD"/><Var Name="pos_z" Value="DB"/><Var Name="size_x" Value="T"/><Var Name="size_y" Value="D-BD-GD"/><Var Name="size_z" Value="H-DB-TB"/></Object>
      <Object class="panel" Name="右侧板"><Var Name="pos_x" Value="W-TR"/><Var Name="pos_y" Value="0"/><Var Name="pos_z" Value="0"/><Var Name="size_x" Value="TR"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object>
      <Object class="panel" Name="顶板"><Var Name="pos_x" Value="TL"/><Var Name="pos_y" Value="0"/><Var Name="pos_z" Value="H-TB"/><Var Name="size_x" Value="W-TL-TR"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="TB"/></Object>
      <Object class="panel" Name="底板"><Var Name="pos_x" Value="TL"/><Var Name="pos_y" Value="0"/><Var Name="pos_z" Value="0"/><Var Name="size_x" Value="W-TL-TR"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="DB"/></Object>
      <Object class="panel" Name="背板"><Var Name="pos_x" Value="TL"/><Var Name="pos_y" Value="0"/><Var Name="pos_z" Value="DB"/><Var Name="size_x" Value="W-TL-TR"/><Var Name="size_y" Value="BD"/><Var Name="size_z" Value="H-DB-TB"/></Object>
      <Object class="panel" Name="右层板"><Var Name="pos_x" Value="TL+L1+T"/><Var Name="pos_y" Value="BD"/><Var Name="pos_z" Value="H-400"/><Var Name="size_x" Value="L2"/><Var Name="size_y" Value="D-BD-GD"/><Var Name="size_z" Value="T"/></Object>
    </ObjectList>
  </SingleGroup>
</ComposeGroup>
)";

constexpr const char* kTwoDoor = "\\定制产品\\整体衣柜\\两门衣柜.xml";

class WardrobeBoardRowsTest : public NorthWallTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NorthWallTest::SetUp());
        thicknessWardrobe = files.path().toStdString() + "/板厚衣柜.xml";
        std::ofstream(thicknessWardrobe, std::ios::binary) << kThicknessWardrobe;
    }

    std::string IdOf(const CCabinetPart& part)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(part.sceneNode).v);
    }

    // The wardrobe of the template against the north wall, ordered with `keys`; null when none
    // was made.
    CComposeGroup* Order(const std::string& file, const std::string& keys)
    {
        const std::string wallId = std::to_string(controller.Engine()->Extras().Nodes().HandleOf(wall).v);
        if (!controller.SceneCommand(protocol::CommandWardrobe,
                                     "WallNodeID=" + wallId + "&XmlFile=" + file + "&PosType=1&Distance=0&" + keys))
            return nullptr;
        return Lists().compositions.back().get();
    }

    // The thickness wardrobe ordered with a divider and two rows of shelves, and `keys`.
    CComposeGroup* OrderRows(const std::string& keys = {})
    {
        return Order(thicknessWardrobe, "CountX=1&CountY=2&" + keys);
    }

    void ClearWardrobes()
    {
        while (!Lists().compositions.empty())
            (void)Realiser().DeleteComposition(*Lists().compositions.back(), false);
        ui.ClearRecords();
    }

    // The groups of the kind, from bottom to top and left to right.
    static std::vector<CGuiGroup*> Boards(const CComposeGroup& c, std::string_view kind)
    {
        std::vector<CGuiGroup*> found;
        for (std::size_t i = 0; i < c.ChildCount(); ++i)
            if (CGuiGroup* group = AsGroup(c.Child(i)); group && group->GoodsType == kind)
                found.push_back(group);
        std::ranges::sort(found, {},
                          [](const CGuiGroup* g) { return std::pair(g->placement.PositionZ, g->placement.PositionX); });
        return found;
    }

    static const CGuiGroup& Body(const CComposeGroup& c) { return *AsGroup(c.Child(0)); }

    static double Var(const CComposeGroup& c, std::string_view nick)
    {
        double value = -1;
        EXPECT_TRUE(c.GetVarValue(nick, value)) << nick;
        return value;
    }

    // Hinged leaves dropped over the front, `count` of them, inside the carcass.
    bool DropLeaves(CComposeGroup& c, int count)
    {
        ui.AnswerModal([count](QDialog& shown) {
            shown.findChild<QRadioButton*>("1130")->click();
            shown.findChild<QLineEdit*>("1101")->setText(QString::number(count));
            shown.findChild<QPushButton*>("1")->click();
            return ui::ModalResult::Ok;
        });
        CGuiGroup& body = *AsGroup(c.Child(0));
        const irr::core::vector3df point = GroupFrameToWorld(body, {c.placement.SizeX / 2, c.placement.SizeY, 1000});
        const std::string hinged = std::string(PROGRAM_FOLDER) + "/定制产品/柜门/掩门/掩门.xml";
        return PlaceDoor(Realiser(), body, hinged, point) && static_cast<int>(Boards(c, "掩门").size()) == count;
    }

    // The left and right faces of the boards standing across height z: the body's side boards and
    // the dividers' boards, from left to right (mm, the wardrobe's frame).
    static std::vector<std::pair<double, double>> UprightsAt(const CComposeGroup& c, double z)
    {
        std::vector<std::pair<double, double>> faces;
        const auto add = [&](const ObjectPlacement& p, const ObjectPlacement& in) {
            const double bottom = in.PositionZ + p.PositionZ;
            if (bottom < z && z < bottom + p.SizeZ)
                faces.emplace_back(in.PositionX + p.PositionX, in.PositionX + p.PositionX + p.SizeX);
        };
        const CGuiGroup& body = Body(c);
        for (std::size_t i = 0; i < body.ChildCount(); ++i)
            if (body.Child(i)->placement.ObjectName.find("侧板") != std::string::npos)
                add(body.Child(i)->placement, body.placement);
        for (const CGuiGroup* divider : Boards(c, "中竖板"))
            add(divider->Child(0)->placement, divider->placement);
        std::ranges::sort(faces);
        return faces;
    }

    // The shelf (x, width, z in the wardrobe's frame) fills the room between two neighbouring
    // uprights at its height: it ends at both, and no upright stands inside it.
    static void ExpectFillsItsBay(const CComposeGroup& c, std::string_view what, double x, double width, double z,
                                  double thickness)
    {
        const std::vector<std::pair<double, double>> faces = UprightsAt(c, z + thickness / 2);
        bool fills = false;
        for (std::size_t i = 1; i < faces.size(); ++i)
            fills = fills ||
                    (std::abs(faces[i - 1].second - x) < 1e-2 && std::abs(faces[i].first - (x + width)) < 1e-2);
        EXPECT_TRUE(fills) << what << " at z " << z << " from " << x << " to " << x + width << " between "
                           << testing::PrintToString(faces);
    }

    // Every shelf of the order fills its bay, and the template's right shelf when `withTemplates`.
    static void ExpectShelvesFillTheirBays(const CComposeGroup& c, bool withTemplates = true)
    {
        for (const CGuiGroup* shelf : Boards(c, "层板")) {
            const ObjectPlacement& p = shelf->placement;
            ExpectFillsItsBay(c, "层板", p.PositionX, p.SizeX, p.PositionZ, p.SizeZ);
        }
        const CGuiGroup& body = Body(c);
        if (const CCabinetPart* right = withTemplates ? body.FindPartByName("右层板") : nullptr) {
            const ObjectPlacement& p = right->placement;
            ExpectFillsItsBay(c, "右层板", body.placement.PositionX + p.PositionX, p.SizeX,
                              body.placement.PositionZ + p.PositionZ, p.SizeZ);
        }
    }

    std::string thicknessWardrobe;
};

TEST_F(WardrobeBoardRowsTest, APlacedBoardStaysAndTheOrdersBoardsFollowEveryChangeEachByItself)
{
    // The wardrobe has one divider, halving the left bay, and two rows of a shelf in each of the
    // three bays; the user moves, adds or takes away boards before the carcass changes.
    enum class Move { None, Divider, ShelfRow, Shelf, ShelfTakenAway, DividerCopied };
    struct MoveCase {
        const char* name;
        Move move;
    };
    const MoveCase moves[] = {
        {"nothing moved", Move::None},
        {"the divider dragged", Move::Divider},
        {"the upper shelf row moved from 柜体参数", Move::ShelfRow},
        {"one shelf dragged up", Move::Shelf},
        {"one shelf taken away", Move::ShelfTakenAway},
        {"the divider copied in place", Move::DividerCopied},
    };
    struct ChangeCase {
        const char* name;
        std::function<bool(CComposeGroup&)> change;
    };
    const auto command = [this](int id, const CCabinetPart& on, const std::string& keys) {
        return controller.SceneCommand(id, "NodeID=" + IdOf(on) + "&" + keys);
    };
    const auto side = [](const CComposeGroup& c) -> const CCabinetPart& {
        return *Body(c).FindPartByName("左侧板");
    };
    const ChangeCase changes[] = {
        {"L1 from the body's parameters",
         [&](CComposeGroup& c) { return command(protocol::CommandSetGroupValue, side(c), "Param=L1,840"); }},
        {"L1 from a composition value",
         [&](CComposeGroup& c) { return command(protocol::CommandCompositionValue, side(c), "Param=L1,840"); }},
        {"L1 from a composition variable",
         [&](CComposeGroup& c) { return command(protocol::CommandSetCompositionVariable, side(c), "Param=L1,840"); }},
        {"L1 from the selection's variables",
         [&](CComposeGroup& c) {
             controller.session.selection.node = side(c).sceneNode;
             return controller.SceneCommand(protocol::CommandSetCompositionVariables, "L1,840");
         }},
        {"T from the body's parameters",
         [&](CComposeGroup& c) { return command(protocol::CommandSetGroupValue, side(c), "Param=T,30"); }},
        {"TL from the board editor",
         [&](CComposeGroup& c) { return command(protocol::CommandEditPart, side(c), "PanelThick=30"); }},
        {"two hinged leaves", [&](CComposeGroup& c) { return DropLeaves(c, 2); }},
        {"three hinged leaves", [&](CComposeGroup& c) { return DropLeaves(c, 3); }},
    };
    for (const ChangeCase& change : changes) {
        for (const MoveCase& move : moves) {
            SCOPED_TRACE(std::string(move.name) + ", then " + change.name);
            ClearWardrobes();
            CComposeGroup* c = OrderRows();
            ASSERT_NE(c, nullptr);
            const std::vector<CGuiGroup*> shelves = Boards(*c, "层板");
            ASSERT_EQ(shelves.size(), 6u);
            ASSERT_EQ(Boards(*c, "中竖板").size(), 1u);
            CGuiGroup& divider = *Boards(*c, "中竖板").front();

            // Where the user put the boards placed, and the board taken away.
            std::map<const CGuiGroup*, double> placed;
            const CGuiGroup* takenAway = nullptr;
            switch (move.move) {
            case Move::None:
                break;
            case Move::Divider: {
                const double before = divider.placement.PositionX;
                const irr::core::vector3df drag =
                    GroupFrameToWorld(divider, {-150, 0, 0}) - GroupFrameToWorld(divider, {0, 0, 0});
                ASSERT_TRUE(DragGroupSideways(Realiser(), divider, drag, false));
                ASSERT_NEAR(divider.placement.PositionX, before - 150, 1e-2);
                placed[&divider] = divider.placement.PositionX;
                break;
            }
            case Move::ShelfRow:
                for (std::size_t i = 3; i < 6; ++i) {
                    const double z = shelves[i]->placement.PositionZ + 200;
                    ASSERT_TRUE(command(protocol::CommandSetGroupValue, *shelves[i]->Child(0),
                                        "Param=posz," + std::to_string(z)));
                    placed[shelves[i]] = z;
                }
                break;
            case Move::Shelf:
                ASSERT_TRUE(DragGroupVertically(Realiser(), *shelves[0], 1.0f));
                placed[shelves[0]] = shelves[0]->placement.PositionZ;
                ASSERT_NEAR(placed[shelves[0]], shelves[1]->placement.PositionZ + 100, 1e-2);
                break;
            case Move::ShelfTakenAway:
                takenAway = shelves[4];
                Realiser().DeleteCabinetGroup(*shelves[4]);
                break;
            case Move::DividerCopied:
                ASSERT_TRUE(CopyCabinetInPlace(Realiser(), divider));
                placed[AsGroup(c->Child(c->ChildCount() - 1))] = divider.placement.PositionX;
                break;
            }

            ASSERT_TRUE(change.change(*c));
            // The rows of the same wardrobe ordered at the values the change left.
            std::string values =
                "Width=" + std::to_string(Var(*c, "W")) + "&ThickNess=" + std::to_string(Var(*c, "T")) + "&Params=";
            for (const char* nick : {"L1", "TL", "TR", "BD", "DB", "TB"})
                values += std::string(nick) + "," + std::to_string(Var(*c, nick)) + ";";
            CComposeGroup* fresh = OrderRows(values);
            ASSERT_NE(fresh, nullptr);
            const std::vector<CGuiGroup*> freshShelves = Boards(*fresh, "层板");
            ASSERT_EQ(freshShelves.size(), 6u);
            const double rowZ[] = {freshShelves[0]->placement.PositionZ, freshShelves[3]->placement.PositionZ};
            (void)Realiser().DeleteComposition(*fresh, false);

            // A board placed stays; the order's divider halves the left bay as it stands now, and
            // its shelves stand at the new rows' heights.
            const auto placedAt = [&](const CGuiGroup* board, double ordered) {
                const auto user = placed.find(board);
                return user == placed.end() ? ordered : user->second;
            };
            const CGuiGroup& body = Body(*c);
            const double bayLeft = body.FindPartByName("左侧板")->placement.SizeX;
            const double bayRight = body.FindPartByName("中侧板")->placement.PositionX;
            const std::vector<CGuiGroup*> dividers = Boards(*c, "中竖板");
            EXPECT_EQ(dividers.size(), move.move == Move::DividerCopied ? 2u : 1u);
            for (const CGuiGroup* board : dividers) {
                if (board == &divider)
                    continue;
                // The copy stays where it was put, unless the order's divider now stands on it:
                // it then goes to the nearest free place beside it, and the user is told.
                const ObjectPlacement& copy = board->placement;
                const ObjectPlacement& own = divider.placement;
                EXPECT_LE(std::min(copy.PositionX + copy.SizeX, own.PositionX + own.SizeX) -
                              std::max(copy.PositionX, own.PositionX),
                          1e-2)
                    << "the copy on the divider";
                const bool moved = std::abs(copy.PositionX - placedAt(board, -1)) > 1e-2;
                const std::vector<std::string> messages = Messages();
                EXPECT_EQ(std::ranges::count(messages, "提示:中竖板会落到柜体外或压在其他板上，已移到最近的空位。"),
                          moved ? 1 : 0)
                    << "the copy";
            }
            EXPECT_EQ(divider.placement.SizeX, Var(*c, "T"));
            EXPECT_NEAR(divider.placement.PositionX,
                        placedAt(&divider, (bayLeft + bayRight - divider.placement.SizeX) / 2), 1e-2);
            EXPECT_EQ(Boards(*c, "层板").size(), takenAway ? 5u : 6u);
            for (std::size_t i = 0; i < shelves.size(); ++i) {
                if (shelves[i] != takenAway) {
                    EXPECT_NEAR(shelves[i]->placement.PositionZ, placedAt(shelves[i], rowZ[i / 3]), 1e-2)
                        << "shelf " << i;
                }
            }
            ExpectShelvesFillTheirBays(*c);
        }
    }
}

TEST_F(WardrobeBoardRowsTest, ASavedWardrobeKeepsWhichBoardsTheUserPlaced)
{
    // The divider moved by the user stays through a change after the wardrobe was saved and read
    // back; in a file written before the boards kept their slots, a lone divider is taken for the
    // order's, as it always was, and halves its bay again.
    struct Case {
        const char* name;
        bool olderFile;
        double divider;
    };
    const Case cases[] = {
        {"the slots kept", false, 300},
        {"an older file", true, (18 + 858 - 18) / 2.0},
    };
    const std::string scene = files.path().toStdString() + "/room.qv3d";
    const std::string saved = files.path().toStdString() + "/room/ComposeGroup1.xml";
    ASSERT_TRUE(std::filesystem::create_directories(files.path().toStdString() + "/room"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClearWardrobes();
        CComposeGroup* ordered = OrderRows();
        ASSERT_NE(ordered, nullptr);
        const CGuiGroup& placed = *Boards(*ordered, "中竖板").front();
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandSetGroupValue,
                                            "NodeID=" + IdOf(*placed.Child(0)) + "&Param=posx,300"));
        ASSERT_TRUE(ordered->SaveXml(saved));
        if (k.olderFile) {
            std::ifstream in(saved, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(saved, std::ios::binary) << std::regex_replace(text, std::regex(" OrderSlot=\"[^\"]*\""), "");
        }
        ClearWardrobes();
        ASSERT_TRUE(LoadSavedWardrobe(Realiser(), "xpos=0&ypos=0&zpos=0&rot=0&XmlFile=" + saved, {}, scene,
                                      PROGRAM_FOLDER));
        CComposeGroup& c = *Lists().compositions.back();
        ASSERT_EQ(Boards(c, "中竖板").size(), 1u);
        EXPECT_EQ(Boards(c, "中竖板").front()->placement.PositionX, 300);

        ASSERT_TRUE(controller.SceneCommand(protocol::CommandSetGroupValue,
                                            "NodeID=" + IdOf(*Body(c).FindPartByName("左侧板")) + "&Param=L1,840"));
        EXPECT_NEAR(Boards(c, "中竖板").front()->placement.PositionX, k.divider, 1e-2);
        EXPECT_EQ(Boards(c, "层板").size(), 6u);
        ExpectShelvesFillTheirBays(c);
    }
}

TEST_F(WardrobeBoardRowsTest, ADividerOfTheOrderSharesTheBaysTheTemplateLeaves)
{
    // The bundled two-door wardrobe's partition stands at 918 (L1 900 beside an 18 mm side): its
    // bays run from 18 to 918 and from 936 to the right side. A divider goes into the bay whose
    // cells are widest then, and shares it into equal cells with the others there.
    struct Case {
        const char* name;
        std::string keys;
        std::vector<double> dividers;  // left faces
    };
    const Case cases[] = {
        {"one on 1800: the left bay halved", "Width=1800&CountX=1", {459}},
        {"two on 1800: a bay each", "Width=1800&CountX=2", {459, 1350}},
        {"three on 2000: the wider right bay in thirds", "Width=2000&CountX=3",
         {459, 936 + 1010 / 3.0, 954 + 2020 / 3.0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClearWardrobes();
        CComposeGroup* c = Order(kTwoDoor, k.keys + "&CountY=2");
        ASSERT_NE(c, nullptr);
        const std::vector<CGuiGroup*> dividers = Boards(*c, "中竖板");
        ASSERT_EQ(dividers.size(), k.dividers.size());
        for (std::size_t i = 0; i < dividers.size(); ++i) {
            EXPECT_NEAR(dividers[i]->placement.PositionX, k.dividers[i], 1e-2) << i;
            EXPECT_EQ(dividers[i]->placement.SizeX, 18);
        }
        // A shelf in every cell, none of them a sliver beside the partition. The template's own
        // shelves and rail span their bays as they always did.
        EXPECT_EQ(Boards(*c, "层板").size(), 2 * (k.dividers.size() + 2));
        for (const CGuiGroup* shelf : Boards(*c, "层板"))
            EXPECT_GT(shelf->placement.SizeX, 300);
        ExpectShelvesFillTheirBays(*c, false);
    }
}

TEST_F(WardrobeBoardRowsTest, TheBoardEditorsThicknessLaysTheWardrobeAgain)
{
    // Each thickness behind three hinged leaves inside the carcass, set on its board in the
    // board editor: the composition's variable takes it, the leaves fill the opening from side to
    // side and from bottom to top board, the shelves end at the sides and stand before the back.
    struct Case {
        const char* board;
        const char* variable;
    };
    const Case cases[] = {
        {"左侧板", "TL"}, {"右侧板", "TR"}, {"背板", "BD"}, {"底板", "DB"}, {"顶板", "TB"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.board);
        ClearWardrobes();
        CComposeGroup* c = OrderRows();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(DropLeaves(*c, 3));
        const CCabinetPart& board = *Body(*c).FindPartByName(k.board);
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandEditPart, "NodeID=" + IdOf(board) + "&PanelThick=40"));
        EXPECT_EQ(Var(*c, k.variable), 40);

        const CGuiGroup& body = Body(*c);
        const auto place = [&](std::string_view name) { return body.FindPartByName(name)->placement; };
        const double left = place("左侧板").SizeX;
        const double right = place("右侧板").PositionX;
        const double bottom = place("底板").SizeZ;
        const double top = place("顶板").PositionZ;
        std::vector<CGuiGroup*> leaves = Boards(*c, "掩门");
        ASSERT_EQ(leaves.size(), 3u);
        std::ranges::sort(leaves, {}, [](const CGuiGroup* leaf) { return leaf->placement.PositionX; });
        EXPECT_NEAR(leaves.front()->placement.PositionX, left, 1e-2);
        EXPECT_NEAR(leaves.back()->placement.PositionX + leaves.back()->placement.SizeX, right, 1e-2);
        for (const CGuiGroup* leaf : leaves) {
            double gap = 1;  // what a leaf keeps from the boards of its bay without an SD of its own
            (void)leaf->GetVarValue("SD", gap);
            EXPECT_NEAR(leaf->placement.PositionZ, bottom + gap, 1e-2);
            EXPECT_NEAR(leaf->placement.PositionZ + leaf->placement.SizeZ, top - gap, 1e-2);
        }
        ExpectShelvesFillTheirBays(*c);
        const double back = place("背板").SizeY;
        for (const CGuiGroup* ordered : Boards(*c, "层板"))
            EXPECT_NEAR(ordered->placement.PositionY, back, 1e-2);
        for (const CGuiGroup* ordered : Boards(*c, "中竖板"))
            EXPECT_NEAR(ordered->placement.PositionY, back, 1e-2);
    }
}

}  // namespace
}  // namespace lib3d::test
