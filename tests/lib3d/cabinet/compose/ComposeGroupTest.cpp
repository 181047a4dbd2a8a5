// Compositions size themselves and their cabinets from their variables, share the width out
// over their spaces, copy and delete their cabinets as owners, and find cabinets and boards
// by kind, name and place; feet, side columns and the base height change whole wardrobes.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ComposeFixtures.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>

namespace lib3d {
namespace {

using tests::support::AddNamedPanel;
using tests::support::CabinetModelTest;
using tests::support::ComposeVar;
using tests::support::MakeTestWardrobe;
using tests::support::TestWardrobe;

// Tests a composition as the owner of its cabinets: how variables turn into sizes and positions,
// how spaces share the width, how cabinets and boards are searched, copied, replaced and deleted,
// and how feet or a drop to the floor move them. Most tests start from a small wardrobe and add
// cabinets of a given kind, name and place, since searches and changes go by these. Width formulas
// and numbers are checked together because a change has to survive the next evaluation. The tests
// that need a scene use the fake one, which logs calls and finds parts by node.
CGuiGroup* AddCabinet(CComposeGroup& composition, const char* kind, const char* name, double x = 0, double y = 0,
                      double z = 0)
{
    CGuiGroup* cabinet = composition.AddChild(std::make_unique<CGuiGroup>());
    cabinet->GoodsType = kind;
    cabinet->placement.ObjectName = name;
    cabinet->placement.PositionX = x;
    cabinet->placement.PositionY = y;
    cabinet->placement.PositionZ = z;
    return cabinet;
}

// Keeps the order of the list, so comparing names also checks the order in which a search found
// them.
std::vector<std::string> Names(const std::vector<CGuiGroup*>& groups)
{
    std::vector<std::string> names;
    for (const CGuiGroup* group : groups)
        names.push_back(group->placement.ObjectName);
    return names;
}

// Names the direct children only; parts inside a cabinet are not listed.
std::vector<std::string> ChildNames(const CGuiGroup& group)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < group.ChildCount(); ++i)
        names.push_back(group.Child(i)->placement.ObjectName);
    return names;
}

// ---- Variables and spaces.

TEST(ComposeGroupTest, TheLaterOfTwoWidthVariablesSizesTheComposition)
{
    // The three ways of sizing a composition have to agree. With W given as 1000 and again as
    // 1800, the later entry counts.
    const std::pair<const char*, void (*)(CComposeGroup&)> passes[] = {
        {"sync", [](CComposeGroup& c) { c.SyncSizeFromVariables(); }},
        {"evaluate", [](CComposeGroup& c) { c.EvaluateFormulas(); }},
        {"reevaluate", [](CComposeGroup& c) { c.ReevaluateFromParent(); }},
    };
    for (const auto& [label, pass] : passes) {
        SCOPED_TRACE(label);
        CComposeGroup composition;
        composition.variables = {ComposeVar("W", 1000), ComposeVar("D", 600), ComposeVar("W", 1800), ComposeVar("H", 2400)};
        pass(composition);
        EXPECT_EQ(composition.placement.SizeX, 1800);
        EXPECT_EQ(composition.placement.SizeY, 600);
        EXPECT_EQ(composition.placement.SizeZ, 2400);
    }
}

// Cabinets that count as bodies have their variable list replaced by the composition's. The door
// keeps its own two variables, yet its formulas are worked out with the composition's width: W/2 =
// 1000 and W/4 = 500, although its own W is 0.
TEST(ComposeGroupTest, EvaluationGivesBodiesTheWholeListAndEvaluatesEveryCabinetFromIt)
{
    TestWardrobe w = MakeTestWardrobe();
    CComposeGroup& c = *w.composition;
    c.variables.push_back(ComposeVar("A", 700, "0"));
    w.body->variables = {ComposeVar("W", 800)};
    CGuiGroup* sameKind = AddCabinet(c, "整体衣柜", "上柜");
    CGuiGroup* door = AddCabinet(c, "移门", "门");
    door->variables = {ComposeVar("W", 0), ComposeVar("门数", 2)};
    door->fsx = "W/2";
    door->fx = "W/4";

    c.EvaluateFormulas();
    EXPECT_EQ(w.body->variables.size(), c.variables.size());
    EXPECT_TRUE(std::equal(c.variables.begin(), c.variables.end(), w.body->variables.begin()));
    EXPECT_EQ(w.body->placement.SizeX, 2000);
    EXPECT_EQ(sameKind->variables.size(), c.variables.size());
    EXPECT_EQ(door->variables.size(), 2u);  // not a body: keeps its own list
    EXPECT_EQ(door->placement.SizeX, 1000);
    EXPECT_EQ(door->placement.PositionX, 500);

    // A changed variable takes effect when the composition is evaluated again: 2400 makes the door
    // 1200 wide and places it at 600.
    c.SetVarValue("W", 2400);
    c.ReevaluateFromParent();
    EXPECT_EQ(c.placement.SizeX, 2400);
    EXPECT_EQ(w.body->placement.SizeX, 2400);
    EXPECT_EQ(door->placement.SizeX, 1200);
    EXPECT_EQ(door->placement.PositionX, 600);
}

// The two cabinets differ only in name and template file. One that came from a template keeps its
// plain W of 5, while the one built in place takes 2000 from the composition.
TEST(ComposeGroupTest, PushingVariablesKeepsTemplateValuesAndPlacesCabinetsByTheirFormulas)
{
    CComposeGroup c;
    c.variables = {ComposeVar("W", 2000), ComposeVar("X", 0)};
    auto cabinetWithVariables = [&c](const char* name, const char* templateFile) {
        CGuiGroup* cabinet = AddCabinet(c, "抽屉", name, 0, 7, 9);
        cabinet->TemplateFile = templateFile;
        cabinet->variables = {ComposeVar("W", 5), ComposeVar("X", 0)};
        // A variable with a formula is recomputed in both cabinets from the composition's W: 2000
        // - 100 = 1900, even where the cabinet's own W is still 5.
        cabinet->variables[1].Exp = "W-100";
        cabinet->fx = "W-200";
        // Cannot be evaluated, so y has to stay at the 7 given when the cabinet was added.
        cabinet->fy = "nope(";
        return cabinet;
    };
    CGuiGroup* fromFile = cabinetWithVariables("文件", "/t/a.xml");
    CGuiGroup* built = cabinetWithVariables("内置", "");

    c.PushVariablesToCabinets();
    double value = 0;
    EXPECT_TRUE(fromFile->GetVarValue("W", value));
    EXPECT_EQ(value, 5);  // a template's plain value stays
    EXPECT_TRUE(built->GetVarValue("W", value));
    EXPECT_EQ(value, 2000);
    for (const CGuiGroup* cabinet : {fromFile, built}) {
        EXPECT_TRUE(cabinet->GetVarValue("X", value));
        EXPECT_EQ(value, 1900);
        // 2000 - 200, again with the composition's W.
        EXPECT_EQ(cabinet->placement.PositionX, 1800);
        EXPECT_EQ(cabinet->placement.PositionY, 7);  // the failing formula leaves it
        EXPECT_EQ(cabinet->placement.PositionZ, 9);
    }
}

TEST(ComposeGroupTest, TheFlexibleSpaceTakesTheWidthLeftBesideTheFixedSpacesAndSideBoards)
{
    TestWardrobe w = MakeTestWardrobe();
    CComposeGroup& c = *w.composition;
    // A board at x = W lies outside the composition and is not counted.
    AddNamedPanel(*w.body, "外侧板", 18, 600, 2400, 2000, 0, 0);
    // Option 0 marks a fixed space and option 1 the flexible one that takes the rest.
    c.variables.push_back(ComposeVar("A", 600, "0"));
    c.variables.push_back(ComposeVar("B", 500, "0"));
    c.variables.push_back(ComposeVar("C", 0, "1"));
    // The space list is built from the variables with an option, so it has to be rebuilt after
    // they are added and before the spaces are refreshed.
    EXPECT_EQ(c.RebuildOptionList(), 3);
    CGuiGroup* drawer = AddCabinet(c, "抽屉", "抽屉");
    drawer->fx = "C";
    CGuiGroup* door = AddCabinet(c, "移门", "门", 5);
    door->fx = "C";

    c.RefreshSpaces();
    double value = 0;
    EXPECT_TRUE(c.GetVarValue("C", value));
    // The 36 are the two side boards of 18 each.
    EXPECT_EQ(value, 864);  // 2000 - 1100 - 36
    ASSERT_EQ(c.SpaceList.size(), 3u);
    EXPECT_EQ(c.SpaceList[0].Width, 600);
    EXPECT_EQ(c.SpaceList[1].Width, 500);
    EXPECT_EQ(c.SpaceList[2].Width, 864);
    // C is also a position formula here, so the drawer moves once the new value is known.
    EXPECT_EQ(drawer->placement.PositionX, 864);
    EXPECT_EQ(door->placement.PositionX, 5);  // sliding doors keep their place
}

// With two flexible spaces just the last is computed, and the first keeps its 300. There is no
// body here, so no side boards are taken off.
TEST(ComposeGroupTest, OnlyTheLaterOfTwoFlexibleSpacesIsSetAndASpaceWithoutVariableKeepsItsWidth)
{
    CComposeGroup c;
    c.variables = {ComposeVar("W", 2000), ComposeVar("A", 300, "1"), ComposeVar("B", 500, "0"), ComposeVar("C", 0, "1")};
    c.RebuildOptionList();
    // No variable has this name. The space keeps its 100 and still takes that much from the width
    // left for C.
    c.SpaceList.push_back({"Z", 100, 0});
    c.SyncSizeFromVariables();
    double value = 0;
    EXPECT_TRUE(c.GetVarValue("C", value));
    EXPECT_EQ(value, 1400);  // 2000 - 500 - 100: the earlier flexible space does not count
    EXPECT_TRUE(c.GetVarValue("A", value));
    EXPECT_EQ(value, 300);
    EXPECT_EQ(c.SpaceList[0].Width, 300);
    EXPECT_EQ(c.SpaceList[3].Width, 100);
}

// ---- Searches.

TEST(ComposeGroupTest, FullHeightDoorsReachFourFifthsOfTheHeightAndStandAtTheFront)
{
    TestWardrobe w = MakeTestWardrobe(2000, 600, 2400);
    CComposeGroup& c = *w.composition;
    struct Row {
        const char* kind;
        const char* name;
        double height;
        double y;
    };
    const Row rows[] = {{"移门", "in", 1920, 520},   {"移门", "short", 1919, 520}, {"移门", "back", 1920, 500},
                        {"掩门", "hinged", 2400, 501}, {"抽屉", "drawer", 2400, 560}};
    for (const Row& row : rows) {
        CGuiGroup* door = AddCabinet(c, row.kind, row.name, 0, row.y);
        door->placement.SizeZ = row.height;
    }
    // Starts with an entry in the list to show that the search empties it first.
    std::vector<CGuiGroup*> doors{w.body};
    c.CollectFullHeightDoors(doors);
    EXPECT_EQ(Names(doors), (std::vector<std::string>{"in", "hinged"}));
}

// Half of the width 540 is 270. A left panel has to lie below that and a right one at or above it,
// so at exactly 270 the panel turned by 90 is not found and the one turned by 270 is.
TEST(ComposeGroupTest, EndPanelsAtExactlyHalfTheWidthCountOnlyOnTheRight)
{
    CComposeGroup c;
    c.variables = {ComposeVar("W", 540)};
    c.SyncSizeFromVariables();
    CGuiGroup* leftTurn = AddCabinet(c, "见光板", "左转", 270);
    leftTurn->placement.RotationZ = 90;
    CGuiGroup* right = AddCabinet(c, "见光板", "右", 270);
    right->placement.RotationZ = 270;
    EXPECT_EQ(c.FindLeftEndPanel(nullptr), nullptr);
    EXPECT_EQ(c.FindRightEndPanel(nullptr), right);
    // The argument names a panel to pass over, so the search can look for another one besides it.
    EXPECT_EQ(c.FindRightEndPanel(right), nullptr);

    CGuiGroup* left = AddCabinet(c, "见光板", "左", 0);
    left->placement.RotationZ = 90;
    CGuiGroup* turnedOther = AddCabinet(c, "见光板", "斜", 0);
    // Half a degree off is not taken as a left panel: with the proper one passed over, the search
    // finds nothing.
    turnedOther->placement.RotationZ = 89.5;
    EXPECT_EQ(c.FindLeftEndPanel(nullptr), left);
    EXPECT_EQ(c.FindLeftEndPanel(left), nullptr);
}

// Kind and name both matter. A moulding named just 角线 comes first in the list and is passed over
// for the crown.
TEST(ComposeGroupTest, CabinetsAreFoundByKindNameWidthAndTemplate)
{
    TestWardrobe w = MakeTestWardrobe(2000);
    CComposeGroup& c = *w.composition;
    AddCabinet(c, "角线", "角线");
    CGuiGroup* crown = AddCabinet(c, "角线", "顶角线");
    CGuiGroup* skirting = AddCabinet(c, "角线", "贴脚线");
    AddCabinet(c, "装饰", "顶角线");
    auto valance = [&c](const char* name, double width) {
        CGuiGroup* group = AddCabinet(c, "帘头", name);
        group->placement.SizeX = width;
        return group;
    };
    // A wave valance needs the wave in its name and more than half the width of 2000: 1001 counts
    // and 1000 does not, and the flat one is left out although it is 1800 wide.
    valance("波浪帘头", 1001);
    valance("半波浪", 1000);
    valance("平帘头", 1800);
    valance("大波浪", 2000);
    CGuiGroup* foot = AddCabinet(c, "柜脚", "脚1");
    AddCabinet(c, "柜脚", "脚2");
    foot->TemplateFile = "/lib/脚.xml";

    EXPECT_EQ(c.FindCrownMoulding(), crown);
    EXPECT_EQ(c.FindSkirtingLine(), skirting);
    EXPECT_EQ(c.FindCabinetByTemplate("/lib/脚.xml"), foot);
    EXPECT_EQ(c.FindCabinetByTemplate("/lib/other.xml"), nullptr);
    // The list is not empty at the start of the searches below, and each of them has to replace
    // what it holds.
    std::vector<CGuiGroup*> found{w.body};
    EXPECT_EQ(c.CollectWaveValances(found), 2);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"波浪帘头", "大波浪"}));
    c.CollectFeet(found);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"脚1", "脚2"}));

    // Searches in a composition without children return null or zero, and the list given to them
    // is still emptied.
    CComposeGroup empty;
    EXPECT_EQ(empty.FindCrownMoulding(), nullptr);
    EXPECT_EQ(empty.FindTopBoard(), nullptr);
    EXPECT_EQ(empty.FindBackPanelAt(0, 0, 0), nullptr);
    EXPECT_EQ(empty.CollectWaveValances(found), 0);
    EXPECT_TRUE(found.empty());
}

TEST(ComposeGroupTest, BoardsAreFoundByClassNameAndPlace)
{
    TestWardrobe w = MakeTestWardrobe(2000, 600, 2400);
    CComposeGroup& c = *w.composition;
    // An offset in the room makes the two kinds of coordinates differ, so a search that uses the
    // wrong frame fails.
    c.placement.PositionX = 500;
    CPanelPart* bottom = AddNamedPanel(*w.body, "底板", 1964, 600, 18, 18, 0, 0);
    CGuiGroup* base = AddCabinet(c, "裙板", "裙板");
    // Comes before the bar of the same name, so a search by name alone would return the wrong
    // part.
    AddNamedPanel(*base, "前裙板", 1964, 18, 80, 18, 0, 0);  // a panel, not a bar
    auto* front = base->AddChild(std::make_unique<CHbarPart>());
    front->placement.ObjectName = "前裙板";
    auto* left = base->AddChild(std::make_unique<CDbarPart>());
    left->placement.ObjectName = "左裙板";
    auto* right = base->AddChild(std::make_unique<CDbarPart>());
    right->placement.ObjectName = "右裙板";

    EXPECT_EQ(c.FindFrontSkirt(), front);
    EXPECT_EQ(c.FindLeftSkirt(), left);
    EXPECT_EQ(c.FindRightSkirt(), right);
    EXPECT_EQ(c.FindTopBoard(), w.body->Child(2));
    w.body->Child(2)->placement.PositionZ = 1200;  // half the height is not above it
    EXPECT_EQ(c.FindTopBoard(), nullptr);

    CCabinetPart* back = w.body->Child(3);
    // The point 0, 0, 0 stands for no place given. It finds the panel although x 10 two lines
    // further down already misses it.
    EXPECT_EQ(c.FindBackPanelAt(0, 0, 0), back);
    EXPECT_EQ(c.FindBackPanelAt(1000, 590, 1200), back);  // in the composition's frame
    EXPECT_EQ(c.FindBackPanelAt(10, 590, 1200), nullptr);
    EXPECT_EQ(c.FindBackPanelAt(1000, 590, 2390), nullptr);

    // The room point 600 is 100 in the composition and lies on the board, while 400 is -100 and
    // lies outside.
    EXPECT_EQ(c.FindPartByNameAt("底板", 600, 300, 0), bottom);  // a room point
    EXPECT_EQ(c.FindPartByNameAt("底板", 400, 300, 0), nullptr);
    // Part of the name is enough: 侧板 finds the left side board, where the room point 510 is 10 in
    // the composition.
    EXPECT_EQ(c.FindPartByNameAt("侧板", 510, 300, 0), w.body->Child(0));
}

// Collects upright panels that cross the given height, also in nested cabinets, and sorts them by
// their x in the composition. The result is the left side at 0, the inner board at 300, the
// divider at 1000 and the right side.
TEST(ComposeGroupTest, SideBoardsAtAHeightComeOnePerPlaceInOrderOfX)
{
    TestWardrobe w = MakeTestWardrobe(2000, 600, 2400);
    CComposeGroup& c = *w.composition;
    CPanelPart* divider = AddNamedPanel(*w.body, "中竖板", 18, 580, 1000, 1000, 0, 1000);
    AddNamedPanel(*w.body, "低竖隔板", 18, 580, 500, 500, 0, 0);  // ends below the height
    // Has a fitting name and the full height but is a bar and not a panel, so it is left out.
    auto* bar = w.body->AddChild(std::make_unique<CHbarPart>());
    bar->placement.ObjectName = "侧板条";
    bar->placement.SizeZ = 2400;
    CGuiGroup* upper = AddCabinet(c, "吊柜", "吊柜", 300, 0, 1000);
    // The cabinet's 300 plus 700 gives 1000, where the divider already stands. One board is kept
    // for each place, here the one in the body.
    AddNamedPanel(*upper, "竖隔板", 18, 580, 1000, 700, 0, 0);    // same place as the divider
    CPanelPart* inner = AddNamedPanel(*upper, "竖隔板", 18, 580, 1000, 0, 0, 0);  // at x 300
    // The cabinet's 1000 plus 500 puts its start at 1500. A board that only begins at the height
    // does not cross it.
    AddNamedPanel(*upper, "侧板", 18, 580, 1000, 100, 0, 500);    // starts at 1500, the height itself

    // The bar in the list has to be gone after the search.
    std::vector<CCabinetPart*> boards{bar};
    EXPECT_EQ(c.CollectSideBoardsAtHeight(1500, boards), 4);
    EXPECT_EQ(boards, (std::vector<CCabinetPart*>{w.body->Child(0), inner, divider, w.body->Child(1)}));
}

// ---- Copies and deletion.

TEST(ComposeGroupTest, ACloneHasItsOwnCabinetsAndOutlivesItsSource)
{
    TestWardrobe w = MakeTestWardrobe();
    CComposeGroup& source = *w.composition;
    source.GoodsType = "转角柜";
    source.RoomNumber = "2";
    source.Qv2dName = "衣柜1";
    source.DoorType = "移门到顶";
    source.variables.push_back(ComposeVar("A", 0, "1"));
    source.RebuildOptionList();
    CGuiGroup* door = AddCabinet(source, "移门", "门");
    door->fsx = "W/2";
    AddNamedPanel(source, "散板", 10, 10, 10, 0, 0, 0);  // not a cabinet: not copied
    // The addresses are kept to show that copying leaves the source with the same children in the
    // same order.
    const std::vector<CCabinetPart*> before{source.Child(0), source.Child(1), source.Child(2)};

    std::unique_ptr<CGuiGroup> cloned = source.CloneGroup();
    auto* copy = dynamic_cast<CComposeGroup*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ((std::vector<CCabinetPart*>{source.Child(0), source.Child(1), source.Child(2)}), before);
    EXPECT_EQ(source.Child(0)->parent, &source);
    EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"柜体", "门"}));
    for (std::size_t i = 0; i < copy->ChildCount(); ++i) {
        // The copy has to hold objects of its own whose parent is the copy, or deleting either
        // composition would break the other.
        EXPECT_NE(copy->Child(i), source.Child(i));
        EXPECT_EQ(copy->Child(i)->parent, copy);
    }
    EXPECT_EQ(copy->GoodsType, "转角柜");
    EXPECT_EQ(copy->placement.ClassName, "ComposeGroup");
    EXPECT_EQ(copy->RoomNumber, "2");
    EXPECT_EQ(copy->Qv2dName, "衣柜1");
    EXPECT_EQ(copy->DoorType, "移门到顶");
    ASSERT_EQ(copy->SpaceList.size(), 1u);
    EXPECT_EQ(copy->SpaceList[0].NickName, "A");
    EXPECT_EQ(copy->variables.size(), source.variables.size());

    // The source is destroyed before the copy is used, so a pointer left into it would show in the
    // evaluation that follows.
    w.composition.reset();
    copy->SetVarValue("W", 3000);
    copy->EvaluateFormulas();
    EXPECT_EQ(copy->Child(0)->placement.SizeX, 3000);
    // The copied formula W/2 now works from the copy's own width: 3000 / 2 = 1500.
    EXPECT_EQ(copy->Child(1)->placement.SizeX, 1500);
}

// The parts are looked up by node because their pointers are no longer valid after the deletion.
// The front inside the drawer shows that nested parts go too. The variables of the composition are
// cleared along with the cabinets.
TEST(ComposeGroupTest, DeletingChildrenDestroysEveryCabinetWithItsParts)
{
    tests::support::FakeCabinetScene scene;
    TestWardrobe w = MakeTestWardrobe();
    CComposeGroup& c = *scene.Adopt(w.composition);
    const NodeID side = PartNodeID(*w.body->Child(0));
    CGuiGroup* drawer = w.body->AddChild(std::make_unique<CGuiGroup>());
    const NodeID front = PartNodeID(*AddNamedPanel(*drawer, "抽面", 1, 1, 1, 0, 0, 0));
    c.DeleteChildren();
    EXPECT_EQ(c.ChildCount(), 0u);
    EXPECT_TRUE(c.variables.empty());
    // The ids must not be empty, or the two look-ups below would prove nothing.
    ASSERT_TRUE(side && front);
    EXPECT_EQ(scene.FindPart(side), nullptr);
    EXPECT_EQ(scene.FindPart(front), nullptr);
}

// The default goes to the nested parts as well, and a part with keepmat set is no exception. The
// composition's own material stays as it was.
TEST(ComposeGroupTest, ClearingMaterialGivesEveryPartTheDefaultMaterial)
{
    TestWardrobe w = MakeTestWardrobe();
    CComposeGroup& c = *w.composition;
    PartMaterial oak;
    oak.imagefile = "oak.jpg";
    oak.width = 1200;
    oak.rotate = 90;
    oak.matdata = "data";
    c.material = oak;
    CGuiGroup* drawer = w.body->AddChild(std::make_unique<CGuiGroup>());
    CPanelPart* nested = AddNamedPanel(*drawer, "抽面", 1, 1, 1, 0, 0, 0);
    nested->keepmat = 1;
    // The pointers stay valid because clearing the materials does not delete any part.
    std::vector<CCabinetPart*> parts;
    c.CollectParts(parts, "");
    for (CCabinetPart* part : parts)
        part->material = oak;
    c.ClearChildMatData();
    for (const CCabinetPart* part : parts)
        EXPECT_EQ(part->material, PartMaterial{}) << part->placement.ObjectName;
    EXPECT_EQ(c.material, oak);
}

TEST_F(CabinetModelTest, CabinetsLeaveTheSceneOnceEachEvenWhenTheSceneDoesNotKnowThem)
{
    TestWardrobe w = MakeTestWardrobe(scene.state);
    CComposeGroup& c = *w.composition;
    CGuiGroup* door = AddCabinet(c, "移门", "门");
    AddNamedPanel(*door, "门芯", 1, 1, 1, 0, 0, 0);
    EXPECT_TRUE(c.AddToScene());
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"realise 柜体", "realise 门"}));
    // Four boards of the body and one panel of the door.
    EXPECT_EQ(scene.PartsWithNodes().size(), 5u);
    // Added after AddToScene, so the scene has no entry for it. It still gets its one delete call
    // and is destroyed with the others.
    CGuiGroup* unknown = AddCabinet(c, "柜脚", "脚");  // never realised
    const NodeID foot = PartNodeID(*AddNamedPanel(*unknown, "脚板", 1, 1, 1, 0, 0, 0));
    scene.calls.clear();

    c.RemoveCabinetsFromScene();
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"deletegroup 柜体", "deletegroup 门", "deletegroup 脚"}));
    EXPECT_EQ(c.ChildCount(), 0u);
    EXPECT_TRUE(scene.PartsWithNodes().empty());
    EXPECT_EQ(scene.FindPart(foot), nullptr);
}

// ---- Changing cabinets.

TEST(ComposeGroupTest, AReplacedCabinetGoesBackToTheCallerAndAStrangerChangesNothing)
{
    TestWardrobe w = MakeTestWardrobe();
    CComposeGroup& c = *w.composition;
    CGuiGroup* column = AddCabinet(c, "侧饰柱", "柱");
    column->variables = {ComposeVar("TH", 180)};
    AddCabinet(c, "柜脚", "脚");

    CGuiGroup stranger;
    stranger.variables = {ComposeVar("X", 1)};
    auto fresh = std::make_unique<CGuiGroup>();
    CGuiGroup* freshAddress = fresh.get();
    CabinetReplacement none = c.ReplaceCabinet(stranger, std::move(fresh));
    // An index equal to the number of children means not found.
    EXPECT_EQ(none.index, 3);
    EXPECT_EQ(none.old, nullptr);
    ASSERT_EQ(none.unused.get(), freshAddress);
    // The variables are copied to the new cabinet before it is known whether the old one belongs
    // to the composition.
    EXPECT_EQ(none.unused->variables.size(), 1u);  // copied all the same
    EXPECT_EQ(ChildNames(c), (std::vector<std::string>{"柜体", "柱", "脚"}));

    none.unused->placement.ObjectName = "新柱";
    CabinetReplacement done = c.ReplaceCabinet(*column, std::move(none.unused));
    EXPECT_EQ(done.index, 1);
    // The old cabinet lives on in the result, so the pointer to it can still be read in the last
    // check.
    EXPECT_EQ(done.old.get(), column);
    EXPECT_EQ(done.unused, nullptr);
    EXPECT_EQ(ChildNames(c), (std::vector<std::string>{"柜体", "新柱", "脚"}));
    EXPECT_EQ(c.Child(1)->parent, &c);
    ASSERT_EQ(freshAddress->variables.size(), 1u);
    EXPECT_EQ(freshAddress->variables[0], column->variables[0]);
}

// Its sizes of 80, 60 and 2400 differ from those of the old column, so the test can tell which of
// the two were kept.
constexpr const char* kColumnTemplate = R"(<SingleGroup Name="罗马柱" GoodsType="侧饰柱">
  <VarList><Var NickName="W" Value="80"/><Var NickName="D" Value="60"/><Var NickName="H" Value="2400"/></VarList>
  <ObjectList>
    <Object class="panel" Name="柱身"><Material imagefile="a.jpg"><matdata>YWJj</matdata></Material>
      <Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object>
    <Object class="model" Name="雕花" modelfile="flower.3ds"><Material><matdata>YWJj</matdata></Material></Object>
  </ObjectList>
</SingleGroup>)";

TEST_F(CabinetModelTest, SideColumnsAreReplacedByTheirTemplatesAfterLeavingTheScene)
{
    tests::support::TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    folder.WriteBytes("\\定制产品\\侧饰柱\\罗马柱.xml", kColumnTemplate);
    // The model file has to exist for the template's carving to have something to load.
    folder.WriteBytes("\\定制产品\\模型\\flower.3ds", "model");
    const std::string path = platform::fs::ProgramPath("\\定制产品\\侧饰柱\\罗马柱.xml");

    TestWardrobe w = MakeTestWardrobe(scene.state, 2000, 600, 2400);
    CComposeGroup& c = *w.composition;
    // The kind decides whether the new parts take over the old column's turn, which is checked at
    // the end.
    c.GoodsType = "转角柜";
    CGuiGroup* left = AddCabinet(c, "侧饰柱", "左柱", 0, 10, 20);
    left->placement.SizeX = 90;
    left->placement.SizeY = 70;
    left->placement.SizeZ = 2300;
    left->fx = "0";
    left->fy = "10";
    left->fz = "20";
    left->fsx = "90";
    left->fsy = "70";
    left->fsz = "H-100";
    left->variables = {ComposeVar("TH", 150)};
    AddNamedPanel(*left, "旧柱", 90, 70, 2300, 0, 0, 0)->placement.RotationZ = 90;
    CGuiGroup* right = AddCabinet(c, "侧饰柱", "右柱", 1910);
    AddNamedPanel(*right, "旧柱", 90, 70, 2300, 0, 0, 0);
    // The old columns need nodes in the scene before the replacement can be seen to remove them.
    ASSERT_TRUE(c.AddToScene());
    // Taken now because the left column is destroyed by the replacement and its pointer must not
    // be used afterwards.
    const NodeID oldLeft = PartNodeID(*left->Child(0));

    // The second template does not exist, so the right column must stay in the model untouched
    // while the left one is replaced.
    c.ReplaceSideColumns(path, platform::fs::ProgramPath("\\定制产品\\侧饰柱\\没有.xml"));
    EXPECT_NE(std::find(scene.calls.begin(), scene.calls.end(), "deletegroup 左柱"), scene.calls.end());
    EXPECT_EQ(scene.FindPart(oldLeft), nullptr);
    ASSERT_EQ(c.ChildCount(), 3u);
    EXPECT_EQ(c.Child(2), right);  // its template does not load
    // The new column takes the index of the old one and does not go to the end.
    auto* added = AsGroup(c.Child(1));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->placement.ObjectName, "罗马柱");
    EXPECT_EQ(added->parent, &c);
    EXPECT_EQ(added->GroupType, 2);
    EXPECT_EQ(added->MoveType, -1);
    // Place, size and formulas come from the old column: 90 by 70 by 2300 and not the template's
    // 80 by 60 by 2400.
    EXPECT_EQ((std::array{added->placement.PositionX, added->placement.PositionY, added->placement.PositionZ,
                          added->placement.SizeX, added->placement.SizeY, added->placement.SizeZ}),
              (std::array{0.0, 10.0, 20.0, 90.0, 70.0, 2300.0}));
    EXPECT_EQ((std::array{added->fx, added->fy, added->fz, added->fsx, added->fsy, added->fsz}),
              (std::array<std::string, 6>{"0", "10", "20", "90", "70", "H-100"}));
    // The old column's list replaces the template's, so TH remains and the template's W, D and H
    // are gone.
    EXPECT_EQ(added->variables.size(), 1u);
    EXPECT_EQ(added->variables[0].NickName, "TH");
    ASSERT_EQ(ChildNames(*added), (std::vector<std::string>{"柱身", "雕花"}));
    EXPECT_EQ(added->Child(0)->placement.RotationZ, 90);  // a corner wardrobe turns them as the old column
    EXPECT_EQ(added->Child(1)->placement.RotationZ, 90);
    EXPECT_EQ(added->Child(0)->material.matdata, "");
    EXPECT_EQ(added->Child(1)->material.matdata, "abc");  // carvings keep theirs
}

// ---- Base height and feet.

TEST(ComposeGroupTest, DroppingToTheFloorMovesEveryCabinetDownByTheBodysHeight)
{
    struct Row {
        const char* kind;
        double z;
        double bodyZ;
        // Emptied when the body is dropped, since the old formula 100 would lift it again.
        std::string bodyFz;
        double otherZ;
        std::string otherFz;
    };
    const Row rows[] = {{"柜体", 100, 0, "", 200, "H-500-100"},
                        {"顶柜", 100, 100, "100", 300, "H-500"},
                        {"柜体", 0, 0, "100", 300, "H-500"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.kind) + " " + std::to_string(row.z));
        TestWardrobe w = MakeTestWardrobe();
        CComposeGroup& c = *w.composition;
        w.body->GoodsType = row.kind;
        w.body->placement.PositionZ = row.z;
        w.body->fz = "100";
        CGuiGroup* upper = AddCabinet(c, "吊柜", "吊柜", 0, 0, 300);
        upper->fz = "H-500";
        c.DropToFloor();
        EXPECT_EQ(w.body->placement.PositionZ, row.bodyZ);
        EXPECT_EQ(w.body->fz, row.bodyFz);
        EXPECT_EQ(upper->placement.PositionZ, row.otherZ);
        EXPECT_EQ(upper->fz, row.otherFz);
    }
    // A composition without cabinets has no body to measure from and is left as it is.
    CComposeGroup empty;
    empty.DropToFloor();
    EXPECT_EQ(empty.ChildCount(), 0u);
}

struct FootPlace {
    double x;
    double y;
    std::string fx;
    std::string fy;
    // The turn of the foot's first part, not of the foot group itself.
    double turn;
    friend bool operator==(const FootPlace&, const FootPlace&) = default;
};

// GoogleTest finds this through the type's namespace and uses it to print readable places when a
// comparison fails.
void PrintTo(const FootPlace& f, std::ostream* os)
{
    *os << "(" << f.x << "," << f.y << " " << f.fx << " " << f.fy << " " << f.turn << ")";
}

// Feet stand inside the 2000 by 600 outline: the right ones at 2000 - 50 = 1950, the back ones at
// 600 - 40 = 560 and the middle one at 1000 - 25 = 975. A wardrobe with one corner cut or rounded
// goes without the back foot on that side, as told by its name. One of the two full kinds gets a
// single foot in the middle of the back.
TEST(ComposeGroupTest, FeetStandAtTheCornersTheKindLeaves)
{
    const FootPlace front{0, 0, "0", "0", 180};
    const FootPlace frontRight{1950, 0, "W-50", "0", -90};
    const FootPlace backRight{1950, 560, "W-50", "D-40", 0};
    const FootPlace backMiddle{975, 560, "W/2-25", "D-40", 0};
    const FootPlace backLeft{0, 560, "0", "D-40", 90};
    struct Row {
        const char* kind;
        const char* name;
        int count;
        std::vector<FootPlace> feet;
    };
    const Row rows[] = {
        {"整体衣柜", "衣柜", 4, {front, frontRight, backRight, backLeft}},
        {"切角柜", "右切角", 3, {front, frontRight, backLeft}},
        {"切角柜", "左切角", 3, {front, frontRight, backRight}},
        {"圆弧柜", "右弧", 3, {front, frontRight, backLeft}},
        {"全圆弧柜", "全弧", 3, {front, frontRight, backMiddle}},
        {"全切角柜", "右全切", 3, {front, frontRight, backMiddle}},
        {"转角柜", "右转角", 4, {front, frontRight, backRight, backLeft}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.kind) + " " + row.name);
        TestWardrobe w = MakeTestWardrobe(2000, 600, 2400);
        CComposeGroup& c = *w.composition;
        c.GoodsType = row.kind;
        c.placement.ObjectName = row.name;
        // Stands above the body to show that the other cabinets are lifted as well.
        CGuiGroup* upper = AddCabinet(c, "吊柜", "吊柜", 0, 0, 300);
        upper->fz = "H-500";
        auto foot = std::make_unique<CGuiGroup>();
        foot->GoodsType = "柜脚";
        foot->placement.SizeX = 50;
        foot->placement.SizeY = 40;
        foot->placement.SizeZ = 100;
        // An offset that must not survive, since each foot gets its place from its corner.
        foot->placement.PositionX = 33;
        // The turn is applied to a model part, so the foot needs one for the angles to be seen.
        foot->AddChild(std::make_unique<CModelPart>());

        // The composition takes over the one foot passed in and makes as many as the kind needs.
        EXPECT_EQ(c.PlaceFeet(std::move(foot)), row.count);
        // The wardrobe is raised by the height of the feet, 100. The body loses its z formula,
        // while the upper cabinet's gets +100 added.
        EXPECT_EQ(w.body->placement.PositionZ, 100);
        EXPECT_EQ(w.body->fz, "");
        EXPECT_EQ(upper->placement.PositionZ, 400);
        EXPECT_EQ(upper->fz, "H-500+100");
        std::vector<CGuiGroup*> feet;
        c.CollectFeet(feet);
        std::vector<FootPlace> places;
        for (const CGuiGroup* f : feet) {
            places.push_back({f->placement.PositionX, f->placement.PositionY, f->fx, f->fy,
                              f->Child(0)->placement.RotationZ});
            EXPECT_EQ(f->parent, &c);
            EXPECT_EQ(f->placement.PositionZ, 0);
            EXPECT_EQ(f->fz, "0");
            EXPECT_EQ(f->MoveType, -1);
        }
        EXPECT_EQ(places, row.feet);
    }
}

// A foot without a model is still placed at four corners, but its parts are not turned. The first
// foot has no parts at all, which must not break the placing.
TEST(ComposeGroupTest, FeetWithoutAModelKeepTheirParts)
{
    TestWardrobe w = MakeTestWardrobe();
    CComposeGroup& c = *w.composition;
    auto bare = std::make_unique<CGuiGroup>();
    bare->GoodsType = "柜脚";
    EXPECT_EQ(c.PlaceFeet(std::move(bare)), 4);
    auto boxed = std::make_unique<CGuiGroup>();
    boxed->GoodsType = "柜脚";
    AddNamedPanel(*boxed, "脚板", 50, 40, 100, 0, 0, 0)->placement.RotationZ = 7;
    // Placing feet again adds to those already there, which gives eight in the end.
    EXPECT_EQ(c.PlaceFeet(std::move(boxed)), 4);
    std::vector<CGuiGroup*> feet;
    c.CollectFeet(feet);
    ASSERT_EQ(feet.size(), 8u);
    // Starts at 4 because the first four feet have no child to read.
    for (std::size_t i = 4; i < 8; ++i)
        EXPECT_EQ(feet[i]->Child(0)->placement.RotationZ, 7);
}

}  // namespace
}  // namespace lib3d
