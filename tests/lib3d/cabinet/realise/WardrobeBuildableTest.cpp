// A wardrobe ordered from a bundled template stays a product one can build through the user's
// moves of its boards and every later change of its size. Read back from the scene nodes: no two
// of its boards overlap, none stands outside the carcass, no shelf runs through an upright; a size
// the user set stays while it fits and is told once when it no longer does; a board the user
// placed that a new size leaves outside or on another board goes back to where the order laid it,
// told once; and the cutting list lists the pieces of every shelf the order's dividers cut.
//
// Boards are the panels and bars of the body, the order's and the user's single boards, each
// door leaf and each drawer as the box of its panels and bars (a handle stands out of its front by
// design); the mouldings (角线) and side columns (侧饰柱) are left out, they stand on the
// carcass's outer faces. Two boards overlap when their boxes meet by more than kOverlap on each
// axis: boards that only touch, as a carcass's boards do where they join, do not.
#include "CabinetTrees.h"

#include "lib3d/cabinet/production/CComposeGroupBom.h"
#include "lib3d/cabinet/realise/GroupDrags.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/WardrobeLoading.h"
#include "lib3d/commands/cabinet/DoorDrop.h"
#include "protocol/HostProtocol.h"

#include <pugixml.hpp>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <map>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

// Scene nodes are float scene units: boards that touch may meet by a few thousandths of a mm.
constexpr double kOverlap = 0.1;

struct Box {
    Vec3d lo{1e12, 1e12, 1e12};
    Vec3d hi{-1e12, -1e12, -1e12};

    void Add(const Vec3d& p)
    {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    void Add(const Box& b)
    {
        Add(b.lo);
        Add(b.hi);
    }
    [[nodiscard]] Vec3d Size() const { return {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}; }
};

// One board as the scene shows it, in the wardrobe's frame (mm).
struct Board {
    std::string name;  // its part's name, or the group's for a leaf or a drawer
    std::string kind;  // its group's GoodsType
    Box box;

    // An upright is thin across the width: a side, the partition or a divider.
    [[nodiscard]] bool Upright() const
    {
        const Vec3d s = box.Size();
        return (kind == "柜体" || kind == "中竖板") && s.x < s.y && s.x < s.z;
    }
    // A shelf lies flat inside the carcass: not its top, bottom or kick.
    [[nodiscard]] bool Shelf() const
    {
        const Vec3d s = box.Size();
        return (kind == "柜体" || kind == "层板") && s.z < s.x && s.z < s.y && name != "顶板" && name != "底板";
    }
};

std::string Text(const Board& b)
{
    const auto n = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return b.kind + "/" + b.name + " [" + n(b.box.lo.x) + ".." + n(b.box.hi.x) + ", " + n(b.box.lo.y) + ".." +
           n(b.box.hi.y) + ", " + n(b.box.lo.z) + ".." + n(b.box.hi.z) + "]";
}

bool Overlap(const Box& a, const Box& b)
{
    return std::min(a.hi.x, b.hi.x) - std::max(a.lo.x, b.lo.x) > kOverlap &&
           std::min(a.hi.y, b.hi.y) - std::max(a.lo.y, b.lo.y) > kOverlap &&
           std::min(a.hi.z, b.hi.z) - std::max(a.lo.z, b.lo.z) > kOverlap;
}

// The templates the program offers under 整体衣柜.
constexpr const char* kTemplates[] = {"两门衣柜", "无门衣柜", "立柱衣柜"};

enum class Move { None, DividerInside, DividerTo1300, DividerTo1500, DividerDragged, TopRowUp };
enum class Change { Wider, Narrower, Lower, Thicker, L1ThenWidth, L1TooWide };

const char* NameOf(Move m)
{
    constexpr const char* names[] = {"nothing moved",         "the divider to x 700",
                                     "the divider to x 1300", "the divider to x 1500",
                                     "the divider dragged 300 mm to the right", "the top shelf row to z 1982"};
    return names[static_cast<int>(m)];
}

const char* NameOf(Change c)
{
    constexpr const char* names[] = {"宽度 2400",   "宽度 1200",           "高度 2000",
                                     "板厚 25",     "L1 1000, 宽度 2300", "L1 1200, 宽度 1200"};
    return names[static_cast<int>(c)];
}

class WardrobeBuildableTest : public NorthWallTest {
protected:
    std::string IdOf(irr::scene::ISceneNode* node)
    {
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    static std::vector<CGuiGroup*> GroupsOfKind(const CComposeGroup& c, std::string_view kind)
    {
        std::vector<CGuiGroup*> found;
        for (std::size_t i = 0; i < c.ChildCount(); ++i)
            if (CGuiGroup* group = AsGroup(c.Child(i)); group && group->GoodsType == kind)
                found.push_back(group);
        std::ranges::sort(found, {},
                          [](const CGuiGroup* g) { return std::pair(g->placement.PositionZ, g->placement.PositionX); });
        return found;
    }

    static CGuiGroup& Body(const CComposeGroup& c) { return *AsGroup(c.Child(0)); }

    static double Var(const CComposeGroup& c, std::string_view nick)
    {
        double value = -1;
        EXPECT_TRUE(c.GetVarValue(nick, value)) << nick;
        return value;
    }

    void ClearWardrobes()
    {
        while (!Lists().compositions.empty())
            (void)Realiser().DeleteComposition(*Lists().compositions.back(), false);
        ui.ClearRecords();
    }

    // The message boxes shown since the records were last cleared, "caption:text".
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> texts;
        for (const ui::UiRecord& record : ui.Records())
            if (record.kind == ui::UiRecord::Kind::MessageBox)
                texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    // The template against the north wall, 1800 wide, with `dividers` and `rows`; with `leaves`
    // its sliding doors give way to three hinged leaves inside the carcass. Null when not made so.
    CComposeGroup* Order(std::string_view name, int dividers, int rows, bool leaves = false,
                         const std::string& keys = "Width=1800")
    {
        if (!controller.SceneCommand(protocol::CommandWardrobe,
                                     "WallNodeID=" + IdOf(wall) + "&XmlFile=\\定制产品\\整体衣柜\\" + std::string(name) +
                                         ".xml&PosType=1&Distance=0&CountX=" + std::to_string(dividers) +
                                         "&CountY=" + std::to_string(rows) + "&" + keys))
            return nullptr;
        CComposeGroup& c = *Lists().compositions.back();
        if (!leaves)
            return &c;
        const std::vector<CGuiGroup*> sliding = GroupsOfKind(c, "移门");
        if (sliding.empty())
            return nullptr;
        ui.AnswerModal([](QDialog& shown) {
            shown.findChild<QRadioButton*>("1130")->click();
            shown.findChild<QLineEdit*>("1101")->setText("3");
            shown.findChild<QPushButton*>("1")->click();
            return ui::ModalResult::Ok;
        });
        const irr::core::vector3df point =
            GroupFrameToWorld(*sliding.front(), {c.placement.SizeX / 2, c.placement.SizeY, 1000});
        const std::string hinged = std::string(PROGRAM_FOLDER) + "/定制产品/柜门/掩门/掩门.xml";
        if (!PlaceDoor(Realiser(), *sliding.front(), hinged, point) || GroupsOfKind(c, "掩门").size() != 3)
            return nullptr;
        ui.ClearRecords();
        return &c;
    }

    // The wardrobe saved into the scene's side folder and read back as a saved scene reads it.
    CComposeGroup* Reopen(CComposeGroup& c)
    {
        const std::string side = files.path().toStdString() + "/room";
        std::filesystem::create_directories(side);
        const std::string saved = side + "/ComposeGroup1.xml";
        if (!c.SaveXml(saved))
            return nullptr;
        while (!Lists().compositions.empty())
            (void)Realiser().DeleteComposition(*Lists().compositions.back(), false);
        if (!LoadSavedWardrobe(Realiser(), "xpos=0&ypos=0&zpos=0&rot=0&XmlFile=" + saved, {},
                               files.path().toStdString() + "/room.qv3d", PROGRAM_FOLDER))
            return nullptr;
        return Lists().compositions.back().get();
    }

    bool Command(int id, const CCabinetPart& on, const std::string& keys)
    {
        return on.sceneNode && controller.SceneCommand(id, "NodeID=" + IdOf(on.sceneNode) + "&" + keys);
    }

    const CCabinetPart& Side(const CComposeGroup& c) { return *Body(c).FindPartByName("左侧板"); }

    [[nodiscard]] bool ApplyMove(CComposeGroup& c, Move move)
    {
        const std::vector<CGuiGroup*> dividers = GroupsOfKind(c, "中竖板");
        const double to[] = {0, 700, 1300, 1500};
        switch (move) {
        case Move::None:
            return true;
        case Move::DividerInside:
        case Move::DividerTo1300:
        case Move::DividerTo1500:
            return !dividers.empty() &&
                   Command(protocol::CommandSetGroupValue, *dividers.front()->Child(0),
                           "Param=posx," + std::to_string(to[static_cast<int>(move)]));
        case Move::DividerDragged: {
            // With the mouse: it slides within its bay, up to the partition.
            if (dividers.empty())
                return false;
            CGuiGroup& divider = *dividers.front();
            const irr::core::vector3df drag =
                GroupFrameToWorld(divider, {300, 0, 0}) - GroupFrameToWorld(divider, {0, 0, 0});
            return DragGroupSideways(Realiser(), divider, drag, false);
        }
        case Move::TopRowUp: {
            const std::vector<CGuiGroup*> shelves = GroupsOfKind(c, "层板");
            if (shelves.empty())
                return false;
            const double top = shelves.back()->placement.PositionZ;
            for (const CGuiGroup* shelf : shelves)
                if (shelf->placement.PositionZ == top &&
                    !Command(protocol::CommandSetGroupValue, *shelf->Child(0), "Param=posz,1982"))
                    return false;
            return true;
        }
        }
        return false;
    }

    // The size keys of 柜体尺寸 (5144) for the change; the hand-set L1 goes first, from 柜体参数.
    [[nodiscard]] bool SetL1(CComposeGroup& c, Change change)
    {
        if (change == Change::L1ThenWidth)
            return Command(protocol::CommandSetGroupValue, Side(c), "Param=L1,1000");
        if (change == Change::L1TooWide)
            return Command(protocol::CommandSetGroupValue, Side(c), "Param=L1,1200");
        return true;
    }

    static std::string SizeKeys(Change change)
    {
        constexpr const char* keys[] = {"Width=2400", "Width=1200", "Height=2000",
                                        "ThickNess=25", "Width=2300", "Width=1200"};
        return keys[static_cast<int>(change)];
    }

    // Every board of the wardrobe as its scene nodes stand.
    static std::vector<Board> ReadBoards(const CComposeGroup& c)
    {
        std::vector<Board> boards;
        const CGuiGroup& body = Body(c);
        const auto boxOf = [&body](const CCabinetPart& part) {
            Box box;
            part.sceneNode->updateAbsolutePosition();
            irr::core::vector3df corners[8];
            part.sceneNode->getTransformedBoundingBox().getEdges(corners);
            for (const irr::core::vector3df& corner : corners)
                box.Add(WorldToGroupFrame(body, corner));
            return box;
        };
        for (std::size_t i = 0; i < c.ChildCount(); ++i) {
            const CGuiGroup* group = AsGroup(c.Child(i));
            if (!group || group->GoodsType == "角线" || group->GoodsType == "侧饰柱")
                continue;
            std::vector<CCabinetPart*> parts;
            group->CollectParts(parts, "");
            const bool whole = group->GoodsType != "柜体" && !group->IsSingleBoardGroup();
            Board leaf{group->placement.ObjectName, group->GoodsType, {}};
            for (const CCabinetPart* part : parts) {
                if (!part->sceneNode || part->visible == 0 || part->placement.ClassName == "model")
                    continue;
                if (whole)
                    leaf.box.Add(boxOf(*part));
                else
                    boards.push_back({part->placement.ObjectName, group->GoodsType, boxOf(*part)});
            }
            if (whole && leaf.box.lo.x <= leaf.box.hi.x)
                boards.push_back(leaf);
        }
        return boards;
    }

    // Inside the carcass, no two boards meeting, no shelf through an upright.
    static void ExpectBuildable(const CComposeGroup& c)
    {
        const std::vector<Board> boards = ReadBoards(c);
        const ObjectPlacement& size = c.placement;
        const Box carcass{{-kOverlap, -kOverlap, -kOverlap},
                          {size.SizeX + kOverlap, size.SizeY + kOverlap, size.SizeZ + kOverlap}};
        for (const Board& b : boards) {
            const bool inside = carcass.lo.x <= b.box.lo.x && b.box.hi.x <= carcass.hi.x && carcass.lo.y <= b.box.lo.y &&
                                b.box.hi.y <= carcass.hi.y && carcass.lo.z <= b.box.lo.z && b.box.hi.z <= carcass.hi.z;
            EXPECT_TRUE(inside) << Text(b) << " outside the carcass " << size.SizeX << " x " << size.SizeY << " x "
                                << size.SizeZ;
        }
        for (std::size_t i = 0; i < boards.size(); ++i) {
            for (std::size_t j = i + 1; j < boards.size(); ++j) {
                const Board& a = boards[i];
                const Board& b = boards[j];
                if (!Overlap(a.box, b.box))
                    continue;
                if ((a.Shelf() && b.Upright()) || (a.Upright() && b.Shelf()))
                    ADD_FAILURE() << "shelf through an upright: " << Text(a.Shelf() ? a : b) << " through "
                                  << Text(a.Shelf() ? b : a);
                else
                    ADD_FAILURE() << Text(a) << " overlaps " << Text(b);
            }
        }
    }

    // The cutting list of the body lists its boards as the scene shows them, a shelf cut by the
    // order's dividers as its pieces, each saying what it was cut into.
    static void ExpectCuttingListOfTheBody(CComposeGroup& c)
    {
        pugi::xml_document bom;
        WriteBomElement(c, bom);
        std::multimap<std::string, std::pair<int, int>> listed;
        std::map<std::string, std::string> memos;
        for (const pugi::xml_node group : bom.child("ComposeGroup").children("SingleGroup")) {
            if (std::string_view(group.attribute("GoodsType").value()) != "柜体")
                continue;
            for (const pugi::xml_node object : group.children("Object")) {
                if (std::string_view(object.attribute("class").value()) != "panel")
                    continue;
                const auto var = [&object](std::string_view nick) {
                    return object.find_child_by_attribute("Var", "NickName", std::string(nick).c_str())
                        .attribute("Value")
                        .as_int();
                };
                const int length = var("Length");
                const int width = var("Width");
                listed.emplace(object.attribute("Name").value(), std::minmax(length, width));
                memos[object.attribute("Name").value()] = object.attribute("Memo").value();
            }
        }
        std::multimap<std::string, std::pair<int, int>> shown;
        std::map<std::string, int> pieces;
        for (const Board& b : ReadBoards(c)) {
            if (b.kind != "柜体" || b.name == "挂衣杆")
                continue;
            const Vec3d s = b.box.Size();
            double sides[] = {s.x, s.y, s.z};
            std::ranges::sort(sides);
            shown.emplace(b.name, std::minmax(static_cast<int>(std::lround(sides[1])),
                                              static_cast<int>(std::lround(sides[2]))));
            ++pieces[b.name];
        }
        EXPECT_EQ(testing::PrintToString(listed), testing::PrintToString(shown));
        for (const auto& [name, count] : pieces) {
            if (count > 1) {
                EXPECT_EQ(memos[name], "在中竖板处截为" + std::to_string(count) + "块") << name;
            }
        }
    }
};

// The order alone and every size change, for every template and every count the order offers.
TEST_F(WardrobeBuildableTest, EveryOrderStaysBuildableThroughEveryChangeOfSize)
{
    for (const char* name : kTemplates) {
        for (int dividers = 0; dividers <= 2; ++dividers) {
            for (int rows = 0; rows <= 3; ++rows) {
                // The doorless templates share the body: their corners of the table are enough.
                if (std::string_view(name) != "两门衣柜" && rows % 3 != dividers % 2)
                    continue;
                SCOPED_TRACE(std::string(name) + " 竖隔板 " + std::to_string(dividers) + " 层板 " +
                             std::to_string(rows));
                ClearWardrobes();
                {
                    SCOPED_TRACE("as ordered");
                    CComposeGroup* c = Order(name, dividers, rows);
                    ASSERT_NE(c, nullptr);
                    ExpectBuildable(*c);
                    ExpectCuttingListOfTheBody(*c);
                    EXPECT_EQ(Notices(), std::vector<std::string>{});
                }
                for (const Change change : {Change::Wider, Change::Narrower, Change::Lower, Change::Thicker}) {
                    SCOPED_TRACE(NameOf(change));
                    ClearWardrobes();
                    CComposeGroup* c = Order(name, dividers, rows);
                    ASSERT_NE(c, nullptr);
                    ASSERT_TRUE(Command(protocol::CommandCompositionParams, Side(*c), SizeKeys(change)));
                    ExpectBuildable(*c);
                    ExpectCuttingListOfTheBody(*c);
                    EXPECT_EQ(Notices(), std::vector<std::string>{});
                }
            }
        }
    }
}

// A divider moved by its position (5146 posx) or dragged with the mouse, a shelf row moved up near
// the top board, then the size changed, with and without a save and reopen between: a board still
// inside and free stays where the user put it, one the new size leaves outside or on another board
// goes back to its ordered place and the user is told once.
TEST_F(WardrobeBuildableTest, ABoardTheUserPlacedStaysInsideAndFree)
{
    struct Ordered {
        const char* name;
        int dividers, rows;
    };
    const Ordered orders[] = {{"两门衣柜", 1, 2}, {"无门衣柜", 2, 3}};
    const std::string told = "提示:中竖板会落到柜体外或压在其他板上，已放回下单时的位置。";
    const std::string toldShelves = "提示:层板会落到柜体外或压在其他板上，已放回下单时的位置。";
    for (const Ordered& order : orders) {
        for (const Move move : {Move::DividerInside, Move::DividerTo1300, Move::DividerTo1500, Move::DividerDragged,
                                Move::TopRowUp}) {
            for (const Change change : {Change::Wider, Change::Narrower, Change::Lower, Change::Thicker}) {
                // The drag probes its bay at the divider's middle height, where the middle of three
                // rows lies against it and stops it at once.
                if (move == Move::DividerDragged && order.rows == 3)
                    continue;
                for (const bool reopen : {false, true}) {
                    SCOPED_TRACE(std::string(order.name) + " 竖隔板 " + std::to_string(order.dividers) + " 层板 " +
                                 std::to_string(order.rows) + ": " + NameOf(move) + (reopen ? ", reopened, " : ", ") +
                                 NameOf(change));
                    ClearWardrobes();
                    CComposeGroup* c = Order(order.name, order.dividers, order.rows);
                    ASSERT_NE(c, nullptr);
                    // The boards moved, by their places in the wardrobe's list, which a save keeps.
                    const auto divider = static_cast<std::size_t>(c->IndexOfChild(GroupsOfKind(*c, "中竖板").front()));
                    const auto topShelf = static_cast<std::size_t>(c->IndexOfChild(GroupsOfKind(*c, "层板").back()));
                    ASSERT_TRUE(ApplyMove(*c, move));
                    ExpectBuildable(*c);
                    EXPECT_EQ(Notices(), std::vector<std::string>{}) << "the move";
                    const double placedX = c->Child(divider)->placement.PositionX;
                    if (move == Move::DividerDragged) {
                        ASSERT_GT(placedX, 700) << "the drag";
                    }
                    if (reopen) {
                        c = Reopen(*c);
                        ASSERT_NE(c, nullptr);
                    }
                    ASSERT_TRUE(Command(protocol::CommandCompositionParams, Side(*c), SizeKeys(change)));
                    ExpectBuildable(*c);
                    ExpectCuttingListOfTheBody(*c);
                    const std::vector<std::string> notices = Notices();
                    ASSERT_LT(topShelf, c->ChildCount()) << "a board of the order gone";
                    const double movedX = c->Child(divider)->placement.PositionX;
                    const double topZ = c->Child(topShelf)->placement.PositionZ;

                    // Where the order lays those boards at the new size: in its twin left unmoved.
                    CComposeGroup* twin = Order(order.name, order.dividers, order.rows);
                    ASSERT_NE(twin, nullptr);
                    ASSERT_TRUE(Command(protocol::CommandCompositionParams, Side(*twin), SizeKeys(change)));
                    const double orderedX = twin->Child(divider)->placement.PositionX;
                    const double orderedTopZ = twin->Child(topShelf)->placement.PositionZ;
                    (void)Realiser().DeleteComposition(*twin, false);

                    const bool dividerOut =
                        (move == Move::DividerTo1300 || move == Move::DividerTo1500) && change == Change::Narrower;
                    // Lower, the row lies in the top board's place; with thicker boards, on the
                    // template's own shelf at H-400.
                    const bool rowOut =
                        move == Move::TopRowUp && (change == Change::Lower || change == Change::Thicker);
                    if (dividerOut) {
                        EXPECT_EQ(notices, std::vector<std::string>{told});
                        EXPECT_NEAR(movedX, orderedX, 1e-2);
                    } else if (rowOut) {
                        EXPECT_EQ(notices, std::vector<std::string>{toldShelves});
                        EXPECT_NEAR(topZ, orderedTopZ, 1e-2);
                    } else {
                        EXPECT_EQ(notices, std::vector<std::string>{});
                        if (move != Move::TopRowUp)
                            EXPECT_NEAR(movedX, placedX, 1e-2) << "the divider where the user put it";
                        else
                            EXPECT_NEAR(topZ, 1982, 1e-2) << "the row where the user put it";
                    }
                }
            }
        }
    }
}

// A bay the user set by hand (左开间 from 柜体参数) stays through a later change of the width,
// with leaves that would put the partition behind a joint and through a save and reopen; when the
// width leaves it no room the user is told once and it takes what room there is.
TEST_F(WardrobeBuildableTest, ABayTheUserSetStaysWhileItFits)
{
    struct Case {
        const char* name;
        bool leaves;
        bool reopen;
        Change change;
    };
    const Case cases[] = {
        {"behind sliding doors", false, false, Change::L1ThenWidth},
        {"behind sliding doors, saved and reopened", false, true, Change::L1ThenWidth},
        {"behind hinged leaves", true, false, Change::L1ThenWidth},
        {"behind hinged leaves, saved and reopened", true, true, Change::L1ThenWidth},
        {"too wide for the new width", false, false, Change::L1TooWide},
        {"too wide for the new width, saved and reopened", false, true, Change::L1TooWide},
    };
    for (const Case& k : cases) {
        for (const int dividers : {0, 1}) {
            SCOPED_TRACE(std::string(k.name) + ", 竖隔板 " + std::to_string(dividers));
            ClearWardrobes();
            CComposeGroup* c = Order("两门衣柜", dividers, 2, k.leaves);
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(SetL1(*c, k.change));
            EXPECT_EQ(Notices(), std::vector<std::string>{});
            if (k.reopen) {
                c = Reopen(*c);
                ASSERT_NE(c, nullptr);
            }
            ASSERT_TRUE(Command(protocol::CommandCompositionParams, Side(*c), SizeKeys(k.change)));
            ExpectBuildable(*c);
            ExpectCuttingListOfTheBody(*c);
            if (k.change == Change::L1ThenWidth) {
                EXPECT_EQ(Var(*c, "L1"), 1000);
                EXPECT_EQ(Notices(), std::vector<std::string>{});
            } else {
                // The right bay keeps a board's thickness at least, as the partition's other side.
                const double room = 1200 - 3 * 18 - 18;
                EXPECT_NEAR(Var(*c, "L1"), room, 1e-2);
                EXPECT_EQ(Notices(),
                          std::vector<std::string>{"提示:左开间1200在宽度1200的衣柜里放不下，已改为" +
                                                   std::to_string(static_cast<int>(room)) + "。"});
                // A later change keeps the bay as it now is, and tells nothing more.
                ui.ClearRecords();
                ASSERT_TRUE(Command(protocol::CommandCompositionParams, Side(*c), "Height=2200"));
                EXPECT_NEAR(Var(*c, "L1"), room, 1e-2);
                EXPECT_EQ(Notices(), std::vector<std::string>{});
            }
        }
    }
}

// The two-door wardrobe with one divider and two rows: the divider in the left bay at 1800 cuts
// the template's 左层板, widened to 2400 the pieces fill the cells beside it, the order's upper
// row takes 左层板2's place, and the cutting list lists each piece.
TEST_F(WardrobeBuildableTest, TheTemplatesShelvesAreCutAtTheDivider)
{
    CComposeGroup* c = Order("两门衣柜", 1, 2);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(Command(protocol::CommandCompositionParams, Side(*c), "Width=2400"));
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "saved and reopened" : "widened");
        if (reopen) {
            c = Reopen(*c);
            ASSERT_NE(c, nullptr);
        }
        const CGuiGroup& divider = *GroupsOfKind(*c, "中竖板").front();
        const double left = divider.placement.PositionX;
        const double right = left + divider.placement.SizeX;
        std::map<std::string, std::vector<std::pair<double, double>>> pieces;
        for (const Board& b : ReadBoards(*c))
            if (b.kind == "柜体" && (b.name == "左层板" || b.name == "左层板2"))
                pieces[b.name].emplace_back(b.box.lo.x, b.box.hi.x);
        // 左层板 at H-400 keeps both pieces; the order's upper row lies where 左层板2 was and
        // replaces it.
        ASSERT_EQ(pieces["左层板"].size(), 2u);
        std::ranges::sort(pieces["左层板"]);
        EXPECT_NEAR(pieces["左层板"][0].first, 18, 1e-2);
        EXPECT_NEAR(pieces["左层板"][0].second, left, 1e-2);
        EXPECT_NEAR(pieces["左层板"][1].first, right, 1e-2);
        EXPECT_NEAR(pieces["左层板"][1].second, 918, 1e-2);
        EXPECT_TRUE(pieces["左层板2"].empty());
        ExpectCuttingListOfTheBody(*c);
    }
}

}  // namespace
}  // namespace lib3d::test
