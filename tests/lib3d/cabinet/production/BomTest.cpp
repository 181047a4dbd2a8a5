// A composition's bill of materials and curtain product file, written to disk and read back:
// parts numbered across cabinets, the hardware of sliding doors and drawers, the pieces sold
// by count, fabric amounts, and a file that cannot be saved reported as such.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/production/BomFiles.h"
#include "lib3d/cabinet/production/CComposeGroupBom.h"
#include "lib3d/cabinet/production/CLink.h"
#include "platform/fs/Files.h"
#include "lib3d/cabinet/production/CComposeGroupProduct.h"
#include "lib3d/records/NumberText.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"
#include "tests/support/ComposeFixtures.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

using tests::support::AddNamedPanel;
using tests::support::CabinetModelTest;
using tests::support::TempFolder;

// Builds small compositions in a fake scene, writes their bill of materials or product file to a
// temporary folder, reads the file back and compares elements, attributes and their order.
// AddBomCabinet and AddNamedPanel build the model, and WriteAndLoad covers the round trip for the
// plain bill. Writing also changes the model, for it numbers parts and renews links, so some tests
// look at the parts as well as the file. BomAttr gives "" for a missing attribute too, so tests
// that care about absence check the names or the attribute itself. Nodes are handles into the
// loaded document, which has to outlive them.
std::string BomAttr(pugi::xml_node element, const char* name)
{
    return element.attribute(name).value();
}

// Names come in file order, so comparing the list checks which attributes exist, their order, and
// that there are no extras.
std::vector<std::string> BomAttrNames(pugi::xml_node element)
{
    std::vector<std::string> names;
    for (const pugi::xml_attribute attribute : element.attributes())
        names.emplace_back(attribute.name());
    return names;
}

// The cabinet's hardware: its children before the first part record.
std::vector<std::string> BomHardwareNames(pugi::xml_node item)
{
    std::vector<std::string> names;
    for (const pugi::xml_node child : platform::xml::ChildElements(item)) {
        // Hardware is written ahead of the part records, so the first Object ends the list.
        if (std::string_view(child.name()) == "Object")
            break;
        names.emplace_back(child.name());
    }
    return names;
}

// Ownership passes to the composition, and the returned pointer is borrowed from it. The goods
// type is set before the cabinet is added, and it decides how the writers treat the cabinet.
CGuiGroup* AddBomCabinet(CComposeGroup& composition, std::unique_ptr<CGuiGroup> cabinet, const char* name,
                         const char* kind)
{
    cabinet->placement.ObjectName = name;
    cabinet->GoodsType = kind;
    return composition.AddChild(std::move(cabinet));
}

// GoogleTest builds a new fixture for each test, so no test sees another's folder or scene. Within
// one test a second bill goes to the same path and replaces the first.
class BomTest : public CabinetModelTest {
protected:
    TempFolder folder;

    [[nodiscard]] std::string PathOf(const char* name) const { return (folder.Path() / name).string(); }

    // Writes the composition's bill of materials and reads it back; the root is ComposeGroup.
    std::unique_ptr<platform::xml::Document> WriteAndLoad(CComposeGroup& composition)
    {
        const std::string path = PathOf("bom.xml");
        // A failed write is only recorded here, as the function returns a value; callers therefore
        // assert on the document before they use it.
        EXPECT_TRUE(WriteBom(composition, path));
        return Load(path);
    }

    // Kept apart from writing so that the scene bill and the product file can be read back the
    // same way.
    static std::unique_ptr<platform::xml::Document> Load(const std::string& path)
    {
        platform::xml::LoadResult loaded = platform::xml::LoadFile(path);
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        return std::move(loaded.document);
    }
};

// Three digits are a minimum, not a limit: 1000 keeps its fourth digit instead of being cut or
// wrapped.
TEST(BomSerialText, ThreeDigitsAtLeast)
{
    const std::pair<int, const char*> cases[] = {{1, "001"}, {12, "012"}, {123, "123"}, {1000, "1000"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(BomSerialText(number), text) << number;
}

TEST_F(BomTest, PartsAreNumberedAcrossCabinetsInChildOrder)
{
    CComposeGroup composition;
    scene.Adopt(composition);
    composition.placement.ObjectName = "主卧衣柜";
    // Emptied on purpose, since an empty field is expected to leave no attribute behind.
    composition.BaseMat.clear();
    // The colour number is the file name without folder and extension, here 胡桃木.
    composition.material.imagefile = "\\材质\\胡桃木.jpg";
    composition.LinkCode = "YG-01";
    std::vector<CCabinetPart*> parts;
    // Ten and eight boards put the change of cabinet between 010 and 011, so a count that
    // restarted in each cabinet would show at once.
    for (const int count : {10, 8}) {
        CGuiGroup* body = AddBomCabinet(composition, std::make_unique<CGuiGroup>(), "柜体", "柜体");
        for (int i = 0; i < count; ++i)
            parts.push_back(AddNamedPanel(*body, ("层板" + std::to_string(i)).c_str(), 500, 400, 18, 0, 0, i * 100.0));
    }

    const auto document = WriteAndLoad(composition);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->DeclaredEncoding(), "GBK");
    const pugi::xml_node root = document->Root();
    EXPECT_STREQ(root.name(), "ComposeGroup");
    // BaseMat and DoorType are empty: left out; the colour number is the picture's name.
    EXPECT_EQ(BomAttrNames(root),
              (std::vector<std::string>{"Name", "GoodsType", "ColorNumber", "LinkCode", "NodeID", "StyleType"}));
    EXPECT_EQ(BomAttr(root, "Name"), "主卧衣柜");
    EXPECT_EQ(BomAttr(root, "ColorNumber"), "胡桃木");
    // Node ids are handed out at run time, so the expected text is taken from the part and not
    // written as a literal.
    EXPECT_EQ(BomAttr(root, "NodeID"), std::to_string(PartNodeID(composition).v));
    EXPECT_EQ(BomAttr(root, "StyleType"), "A");

    // Numbers are stored in the parts themselves and start at 1, so index 0 holds "001".
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i]->placement.Id, BomSerialText(static_cast<int>(i) + 1));
    EXPECT_EQ(parts[9]->placement.Id, "010");
    EXPECT_EQ(parts[10]->placement.Id, "011");
    EXPECT_EQ(parts[17]->placement.Id, "018");

    const auto cabinets = platform::xml::ChildElements(root, "SingleGroup");
    ASSERT_EQ(cabinets.size(), 2u);
    EXPECT_EQ(platform::xml::ChildElements(cabinets[0], "Object").size(), 10u);
    EXPECT_EQ(platform::xml::ChildElements(cabinets[1], "Object").size(), 8u);
    // The board names begin again at 0 in the second cabinet, which shows that its own boards are
    // listed there.
    EXPECT_EQ(BomAttr(cabinets[1].child("Object"), "Name"), "层板0");

    // Written again, the numbers start over rather than run on.
    ASSERT_TRUE(WriteAndLoad(composition));
    EXPECT_EQ(parts[17]->placement.Id, "018");
}

TEST_F(BomTest, CabinetSizesAreRoundedAndItsFieldsWrittenInOrder)
{
    CComposeGroup composition;
    scene.Adopt(composition);
    CGuiGroup* body = AddBomCabinet(composition, std::make_unique<CGuiGroup>(), "左柜", "柜体");
    // The three sizes cover a half, a fraction below it and one above: 999.5 becomes 1000, 580.4
    // becomes 580 and 2399.6 becomes 2400.
    body->placement.SizeX = 999.5;
    body->placement.SizeY = 580.4;
    body->placement.SizeZ = 2399.6;
    body->BaseMat = "B18";
    body->material.imagefile = "\\材质\\白橡.png";
    body->LinkCode = "GT-1";
    AddNamedPanel(*body, "左侧板", 18, 580, 2400, 0, 0, 0);

    const auto document = WriteAndLoad(composition);
    ASSERT_TRUE(document);
    const pugi::xml_node item = document->Root().child("SingleGroup");
    // Unlike the composition, the cabinet has its NodeID before its LinkCode.
    EXPECT_EQ(BomAttrNames(item), (std::vector<std::string>{"Name", "GoodsType", "width", "height", "depth", "BaseMat",
                                                            "ColorNumber", "NodeID", "LinkCode"}));
    // Width is SizeX, height is SizeZ and depth is SizeY, so the file's order is not the order of
    // the axes.
    EXPECT_EQ(BomAttr(item, "width"), "1000");
    EXPECT_EQ(BomAttr(item, "height"), "2400");
    EXPECT_EQ(BomAttr(item, "depth"), "580");
    EXPECT_EQ(BomAttr(item, "ColorNumber"), "白橡");
    EXPECT_EQ(BomAttr(item, "NodeID"), std::to_string(PartNodeID(*body).v));
}

TEST_F(BomTest, LooseBoardsAndLFramesArePanelsAndOnlyGoodsBeyondBodiesAndBoardsArePriced)
{
    // The two flags are independent: the L架 is both a panel and priced, and a body is neither.
    struct KindCase {
        const char* kind;
        int boards;  // one board makes a single board group when the kind names a board
        bool panelType;
        bool priced;
    };
    const KindCase cases[] = {
        {"柜体", 1, false, false},   // a body is never a single board group
        {"见光板", 1, true, false},  // a loose board
        {"楣板", 1, false, false},   // a loose board, but not a panel
        {"见光板", 2, false, true},  // two boards: sold as a piece
        {"L架", 1, true, true},
        {"衣通", 1, false, true},
    };
    CComposeGroup composition;
    scene.Adopt(composition);
    for (const KindCase& c : cases) {
        CGuiGroup* cabinet = AddBomCabinet(composition, std::make_unique<CGuiGroup>(), c.kind, c.kind);
        for (int i = 0; i < c.boards; ++i)
            AddNamedPanel(*cabinet, "板", 400, 300, 18, 0, 0, i * 50.0);
    }
    const auto document = WriteAndLoad(composition);
    ASSERT_TRUE(document);
    const auto items = platform::xml::ChildElements(document->Root(), "SingleGroup");
    // Asserted because the loop below pairs items and cases by index.
    ASSERT_EQ(items.size(), std::size(cases));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].kind) + " with " + std::to_string(cases[i].boards));
        // Presence is the mark, since the value is "0" for each panel; comparing text through
        // BomAttr could not tell absent from empty.
        EXPECT_EQ(!items[i].attribute("PanelType").empty(), cases[i].panelType);
        if (cases[i].panelType) {
            EXPECT_EQ(BomAttr(items[i], "PanelType"), "0");
        }
        // Goods without a price must lack the Count as well, not carry it as zero.
        if (!cases[i].priced) {
            EXPECT_TRUE(items[i].attribute("Price").empty());
            EXPECT_TRUE(items[i].attribute("Count").empty());
            continue;
        }
        // A priced piece counts as one whatever number of boards it is made of; the 见光板 with two
        // boards also has a Count of 1.
        EXPECT_EQ(BomAttr(items[i], "Price"), "100");
        EXPECT_EQ(BomAttr(items[i], "CountMode"), "按个计算");
        EXPECT_EQ(BomAttr(items[i], "Unit"), "个");
        EXPECT_EQ(BomAttr(items[i], "Count"), "1");
    }
}

// A wardrobe 2000 wide whose sliding door (2300 high, in front) may sit under a named board.
struct SlidingDoorCase {
    const char* board;  // "" for none
    double boardWidth;
    double boardHeight;
    // Kept as text, because the attributes are compared as written.
    const char* holeWidth;
    const char* holeHeight;
};

TEST_F(BomTest, TheSlidingDoorOpeningComesFromTheRailOrBoardAboveOrBelowIt)
{
    // The upper rail gives its width and adds its height to the door's: 2300 + 40 = 2340. The
    // track board and the bottom board give just their width, and the height stays at 2300.
    // Without such a board the width is 1964, which is 36 less than the composition's 2000.
    const SlidingDoorCase cases[] = {
        {"上导轨", 1800, 40, "1800", "2340"},
        {"轨道板", 1900, 18, "1900", "2300"},
        {"底板", 1950, 18, "1950", "2300"},
        {"", 0, 0, "1964", "2300"},
        {"中隔板", 1700, 18, "1964", "2300"},  // a board of another name is no rail
    };
    for (const SlidingDoorCase& c : cases) {
        SCOPED_TRACE(c.board);
        CComposeGroup composition;
    scene.Adopt(composition);
        composition.placement.SizeX = 2000;
        composition.placement.SizeY = 600;
        composition.placement.SizeZ = 2400;
        CGuiGroup* body = AddBomCabinet(composition, std::make_unique<CGuiGroup>(), "柜体", "柜体");
        // An empty name means a wardrobe without a board over the door.
        if (*c.board != '\0')
            AddNamedPanel(*body, c.board, c.boardWidth, 600, c.boardHeight, 100, 0, 2350);
        auto door = std::make_unique<CSlidingDoor>();
        // The door covers x 500 to 1500 and y 500 to 540. Each board starts at x 100 and is 600
        // deep, and even the one of 1700 ends at 1800, so the boards differ in name and size but
        // not in whether they cover the door.
        door->placement.SizeX = 1000;
        door->placement.SizeY = 40;
        door->placement.SizeZ = 2300;
        door->placement.PositionX = 500;
        door->placement.PositionY = 500;
        AddBomCabinet(composition, std::move(door), "移门", "移门");

        const auto document = WriteAndLoad(composition);
        ASSERT_TRUE(document);
        // The door was added after the body, so it is the second cabinet. A missing one makes at()
        // throw instead of reading past the end.
        const pugi::xml_node item = platform::xml::ChildElements(document->Root(), "SingleGroup").at(1);
        EXPECT_EQ(BomAttr(item, "holewidth"), c.holeWidth);
        EXPECT_EQ(BomAttr(item, "holeheight"), c.holeHeight);
    }
}

TEST_F(BomTest, OnlyPulleysWithACodeAreListed)
{
    CComposeGroup composition;
    scene.Adopt(composition);
    composition.placement.SizeX = 2000;
    auto owned = std::make_unique<CSlidingDoor>();
    // Taken before the pointer is moved away; moving a unique_ptr leaves the object where it is,
    // so the reference stays good while the composition lives.
    CSlidingDoor& door = *owned;
    AddBomCabinet(composition, std::move(owned), "移门", "移门");
    AddNamedPanel(door, "门芯", 900, 20, 2200, 50, 0, 50);
    // Name, code and the last number reach the file as Name, LinkCode and Count; the 12.0 has no
    // attribute of its own.
    door.frameSet.UpperPulley = {"上轮", 12.0, "LUN-U", 4};
    // An empty code keeps this pulley out of the file even though it has a name and a count.
    door.frameSet.LowerPulley = {"下轮", 8.0, "", 2};

    auto document = WriteAndLoad(composition);
    ASSERT_TRUE(document);
    pugi::xml_node item = document->Root().child("SingleGroup");
    EXPECT_EQ(BomHardwareNames(item), (std::vector<std::string>{"Pulley"}));
    const pugi::xml_node pulley = item.child("Pulley");
    EXPECT_EQ(BomAttrNames(pulley), (std::vector<std::string>{"Name", "LinkCode", "Count"}));
    EXPECT_EQ(BomAttr(pulley, "Name"), "上轮");
    EXPECT_EQ(BomAttr(pulley, "LinkCode"), "LUN-U");
    EXPECT_EQ(BomAttr(pulley, "Count"), "4");

    // With the codes swapped the lower pulley is listed instead, so the code decides and not the
    // position.
    door.frameSet.UpperPulley.LunCode.clear();
    door.frameSet.LowerPulley.LunCode = "LUN-D";
    // Assigning the new document frees the old one, and the nodes taken from it go with it. The
    // item is fetched again for that reason, and the earlier pulley must not be touched from here
    // on.
    document = WriteAndLoad(composition);
    ASSERT_TRUE(document);
    item = document->Root().child("SingleGroup");
    EXPECT_EQ(BomHardwareNames(item), (std::vector<std::string>{"Pulley"}));
    EXPECT_EQ(BomAttr(item.child("Pulley"), "Name"), "下轮");
}

// A drawer 450 wide, 500 deep and 200 high with a front, on a rail of 400 with two codes.
CDrawerUnit& AddBomDrawer(CComposeGroup& composition, std::int32_t railType)
{
    auto owned = std::make_unique<CDrawerUnit>();
    // Still good after the move below, because the composition takes over the same object.
    CDrawerUnit& drawer = *owned;
    AddBomCabinet(composition, std::move(owned), "抽屉A", "抽屉");
    drawer.placement.SizeX = 450;
    drawer.placement.SizeY = 500;
    drawer.placement.SizeZ = 200;
    // The kind and the length of 400 come after the name, and the light and dark codes come last.
    // Which code is listed depends on the wardrobe's colour.
    drawer.Rail = {"导轨400", railType, 400, 13.5, "DG-LIGHT", "DG-DARK"};
    CPanelPart* front = AddNamedPanel(drawer, "抽屉面板", 450, 18, 200, 0, 0, 0);
    front->BaseMat = "MDF18";
    front->material.imagefile = "\\材质\\樱桃木.jpg";
    // A formula is set so that the drawer test can see it being cleared.
    front->fx = "0";
    // A second board that must not be taken for the front. Adding it later keeps the front as
    // child 0.
    AddNamedPanel(drawer, "抽底", 414, 450, 12, 18, 18, 20);
    return drawer;
}

TEST_F(BomTest, ADrawerListsItsBoxFrontAndTrack)
{
    CComposeGroup composition;
    scene.Adopt(composition);
    CDrawerUnit& drawer = AddBomDrawer(composition, 2);

    const auto document = WriteAndLoad(composition);
    ASSERT_TRUE(document);
    const pugi::xml_node item = document->Root().child("SingleGroup");
    // No handle: no Handle element.
    EXPECT_EQ(BomHardwareNames(item), (std::vector<std::string>{"Box", "Face", "Track"}));

    const pugi::xml_node box = item.child("Box");
    EXPECT_EQ(BomAttrNames(box), (std::vector<std::string>{"width", "depth", "height", "type"}));
    // The box takes its width from the drawer, but its depth is the rail's 400 and not the
    // drawer's 500. Its height is 150, which is 50 less than the drawer's 200.
    EXPECT_EQ(BomAttr(box, "width"), "450");
    EXPECT_EQ(BomAttr(box, "depth"), "400");
    EXPECT_EQ(BomAttr(box, "height"), "150");
    EXPECT_EQ(BomAttr(box, "type"), "阻尼导轨");

    const pugi::xml_node face = item.child("Face");
    // The face carries the drawer's name, while its sizes, base material and colour come from the
    // front board.
    EXPECT_EQ(BomAttr(face, "Name"), "抽屉A");
    EXPECT_EQ(BomAttr(face, "width"), "450");
    EXPECT_EQ(BomAttr(face, "depth"), "18");
    EXPECT_EQ(BomAttr(face, "height"), "200");
    EXPECT_EQ(BomAttr(face, "BaseMat"), "MDF18");
    EXPECT_EQ(BomAttr(face, "ColorNumber"), "樱桃木");
    // Asking for the front detaches it from its formulas, as fitting the drawer does.
    EXPECT_EQ(drawer.Child(0)->fx, "");

    const pugi::xml_node track = item.child("Track");
    EXPECT_EQ(BomAttr(track, "Name"), "导轨400");
    // The composition has no colour here, which selects the light code. One drawer takes two
    // tracks.
    EXPECT_EQ(BomAttr(track, "LinkCode"), "DG-LIGHT");
    EXPECT_EQ(BomAttr(track, "Count"), "2");
}

TEST_F(BomTest, TheRailKindAndTheWardrobeColourChooseTheDrawerCodes)
{
    struct RailCase {
        std::int32_t type;
        const char* colour;
        const char* boxType;
        const char* code;
    };
    // Kind and colour act separately: the kind picks the name of the box type, and the colour
    // picks the code. Of these colours just 深色 leads to the dark code; an empty colour and 浅色 both
    // give the light one.
    const RailCase cases[] = {
        {1, "", "三节导轨", "DG-LIGHT"},
        {2, "深色", "阻尼导轨", "DG-DARK"},
        {1, "深色", "三节导轨", "DG-DARK"},
        {1, "浅色", "三节导轨", "DG-LIGHT"},
    };
    for (const RailCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + c.colour);
        CComposeGroup composition;
    scene.Adopt(composition);
        // The colour is read from the composition and not from the drawer, so it is set here and
        // the drawers are built alike.
        composition.material.color = c.colour;
        AddBomDrawer(composition, c.type);
        const auto document = WriteAndLoad(composition);
        ASSERT_TRUE(document);
        const pugi::xml_node item = document->Root().child("SingleGroup");
        EXPECT_EQ(BomAttr(item.child("Box"), "type"), c.boxType);
        EXPECT_EQ(BomAttr(item.child("Track"), "LinkCode"), c.code);
    }
}

TEST_F(BomTest, ADrawerHandleIsNamedAfterTheFirstHandlesModelAndCounted)
{
    CComposeGroup composition;
    scene.Adopt(composition);
    CDrawerUnit& drawer = AddBomDrawer(composition, 1);
    // Two handles with different codes still give one Handle element, which takes its code from
    // the first and counts both.
    for (const char* code : {"LS-128", "LS-96"}) {
        auto handle = std::make_unique<CModelPart>();
        handle->placement.ObjectName = "拉手";
        // The name in the file comes from this path without folder and extension, 拉手128, and not
        // from the object name 拉手.
        handle->modelfile = "\\定制产品\\模型\\拉手128.c3d";
        handle->LinkCode = code;
        drawer.AddChild(std::move(handle));
    }
    const auto document = WriteAndLoad(composition);
    ASSERT_TRUE(document);
    const pugi::xml_node item = document->Root().child("SingleGroup");
    const pugi::xml_node handle = item.child("Handle");
    EXPECT_EQ(BomAttrNames(handle), (std::vector<std::string>{"LinkCode", "Name", "Count"}));
    EXPECT_EQ(BomAttr(handle, "LinkCode"), "LS-128");
    EXPECT_EQ(BomAttr(handle, "Name"), "拉手128");
    EXPECT_EQ(BomAttr(handle, "Count"), "2");
}

TEST_F(BomTest, AFrontFrameGivesTheFaceItsSize)
{
    CComposeGroup composition;
    scene.Adopt(composition);
    CDrawerUnit& drawer = AddBomDrawer(composition, 1);
    // Larger than the front in each direction, 460 by 22 by 210 against 450 by 18 by 200, so the
    // face shows which of the two it was measured from.
    auto frame = std::make_unique<CLoftFramePart>();
    frame->placement.ObjectName = "铝边框";
    frame->placement.SizeX = 460;
    frame->placement.SizeY = 22;
    frame->placement.SizeZ = 210;
    drawer.AddChild(std::move(frame));
    const auto document = WriteAndLoad(composition);
    ASSERT_TRUE(document);
    const pugi::xml_node face = document->Root().child("SingleGroup").child("Face");
    EXPECT_EQ(BomAttr(face, "width"), "460");
    EXPECT_EQ(BomAttr(face, "depth"), "22");
    EXPECT_EQ(BomAttr(face, "height"), "210");
    EXPECT_EQ(BomAttr(face, "BaseMat"), "MDF18");  // the material is still the front's
}

TEST_F(BomTest, TheSceneBillHoldsTheCompositionAsNumberOneWithFreshDrilling)
{
    CComposeGroup composition;
    scene.Adopt(composition);
    composition.placement.ObjectName = "次卧衣柜";
    CGuiGroup* body = AddBomCabinet(composition, std::make_unique<CGuiGroup>(), "柜体", "柜体");
    CPanelPart* side = AddNamedPanel(*body, "左侧板", 18, 600, 2400, 0, 0, 0);
    // A link from before the bill, which has to be gone once the scene bill has drilled afresh.
    auto stale = std::make_shared<CLink>();
    stale->Name = "旧三合一";
    side->Links.push_back(stale);
    // Drops the test's own reference, so the side panel's list is what keeps the old link alive.
    stale.reset();

    const std::string path = PathOf("scene.xml");
    ASSERT_TRUE(WriteSceneBom(composition, path));
    // The composition takes a number of its own here, and it is stored in the composition as well
    // as written to the file.
    EXPECT_EQ(composition.placement.Id, "001");
    // Old links have to be removed through the scene and not just dropped from the list. The call
    // is searched for because others may be recorded around it.
    EXPECT_NE(std::find(scene.calls.begin(), scene.calls.end(), "destroylink 旧三合一"), scene.calls.end());

    const auto document = Load(path);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->DeclaredEncoding(), "GBK");
    const pugi::xml_node root = document->Root();
    EXPECT_STREQ(root.name(), "SceneBOM");
    EXPECT_EQ(BomAttr(root, "count"), "1");
    const auto groups = platform::xml::ChildElements(root, "ComposeGroup");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(BomAttr(groups[0], "Name"), "次卧衣柜");
    // The scene bill appends the ID behind the attributes the composition already has.
    EXPECT_EQ(BomAttrNames(groups[0]).back(), "ID");
    EXPECT_EQ(BomAttr(groups[0], "ID"), "001");
    EXPECT_EQ(platform::xml::ChildElements(groups[0].child("SingleGroup"), "Object").size(), 1u);
}

// A curtain: the body is its valance; positions are the parts' top corners from the top.
TEST_F(BomTest, TheProductFileGivesEachPartItsFabricAndPlace)
{
    struct FabricCase {
        const char* kind;
        double width;
        double height;
        const char* amount;
    };
    // A rod is measured by its width, 2500 to 2.500, and a fitting by its height, 1234 to 1.234.
    // For a valance 1000 wide the amount steps with the height: 599.9 gives 1.400 but 600 gives
    // 1.600, and 1349 gives 2.600 but 1350 gives 2.800. These pairs sit on either side of a step.
    const FabricCase cases[] = {
        {"柜体", 1000, 600, "1.600"},  {"柜体", 1000, 349, "1.200"},  {"帘头", 1000, 350, "1.200"},
        {"帘头", 1000, 599.9, "1.400"}, {"帘头", 1000, 949, "1.900"},  {"帘头", 1000, 1349, "2.600"},
        {"帘头", 1000, 1350, "2.800"},  {"帘身", 3000, 2500, "6.900"}, {"帘杆", 2500, 30, "2.500"},
        {"配件", 80, 1234, "1.234"},
    };
    CComposeGroup composition;
    scene.Adopt(composition);
    composition.placement.ObjectName = "客厅窗帘";
    composition.GoodsType = "窗帘";
    composition.placement.SizeX = 3200;
    composition.placement.SizeY = 200;
    composition.placement.SizeZ = 2700;
    for (const FabricCase& c : cases) {
        CGuiGroup* cabinet = AddBomCabinet(composition, std::make_unique<CGuiGroup>(), c.kind, c.kind);
        // Places are absolute within the composition: this 100 and the part's own 50 give the x of
        // 150.
        cabinet->placement.PositionX = 100;
        CPanelPart* part = AddNamedPanel(*cabinet, "布", c.width, 20, c.height, 50, 10, 300);
        part->material.name = "雪纺";
        part->material.matid = "F-01";
    }

    const std::string path = PathOf("product.xml");
    ASSERT_TRUE(WriteProductFile(composition, path));
    const auto document = Load(path);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->DeclaredEncoding(), "GBK");
    const pugi::xml_node root = document->Root();
    EXPECT_STREQ(root.name(), "Product");
    EXPECT_EQ(BomAttrNames(root), (std::vector<std::string>{"name", "GoodsType", "width", "length", "height"}));
    EXPECT_EQ(BomAttr(root, "width"), "3200");
    const auto parts = platform::xml::ChildElements(root, "Parts");
    ASSERT_EQ(parts.size(), std::size(cases));
    // The cabinet of kind 柜体 is written as 帘头, which is also why its amounts follow the valance
    // steps. The kind 帘身 is written unchanged.
    EXPECT_EQ(BomAttr(parts[0], "GoodsType"), "帘头");
    EXPECT_EQ(BomAttr(parts[7], "GoodsType"), "帘身");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const FabricCase& c = cases[i];
        SCOPED_TRACE(std::string(c.kind) + " " + c.amount);
        const pugi::xml_node child = parts[i].child("ChildParts");
        // A part's sizes and places have three decimals, while the width on the root is a plain
        // 3200.
        EXPECT_EQ(BomAttr(child, "height"), FormatFixed(c.height, 3));
        EXPECT_EQ(BomAttr(child, "x"), "150.000");
        EXPECT_EQ(BomAttr(child, "y"), "10.000");
        // Measured down from the composition's height of 2700 to the part's upper edge: a part 600
        // high standing at 300 ends at 900, which gives 1800.000.
        EXPECT_EQ(BomAttr(child, "z"), FormatFixed(2700 - 300 - c.height, 3));
        const pugi::xml_node material = child.child("Material");
        EXPECT_EQ(BomAttrNames(material),
                  (std::vector<std::string>{"name", "fcount", "flength", "count", "matid", "type"}));
        EXPECT_EQ(BomAttr(material, "name"), "雪纺");
        EXPECT_EQ(BomAttr(material, "flength"), c.amount);
        EXPECT_EQ(BomAttr(material, "count"), c.amount);
        EXPECT_EQ(BomAttr(material, "matid"), "F-01");
        EXPECT_EQ(BomAttr(material, "type"), "1");
    }
}

TEST_F(BomTest, AModelPartNamesItsFileAndFlipAndALaceOverlayFollowsEachPart)
{
    CComposeGroup composition;
    scene.Adopt(composition);
    composition.placement.SizeZ = 2700;
    CGuiGroup* valance = AddBomCabinet(composition, std::make_unique<CGuiGroup>(), "帘头", "帘头");
    // Two hooks alike but for the flip, so a difference between their elements comes from that
    // value.
    for (const int flip : {0, 1}) {
        auto hook = std::make_unique<CModelPart>();
        hook->placement.ObjectName = "挂钩";
        hook->placement.SizeX = 40;
        hook->placement.SizeY = 10;
        hook->placement.SizeZ = 300;
        hook->modelfile = "\\定制产品\\模型\\挂钩.c3d";
        hook->Flip = flip;
        valance->AddChild(std::move(hook));
    }
    // A texture name here makes the scene report a lace overlay for the parts.
    scene.overlayTexture = "花边03.png";

    const std::string path = PathOf("product.xml");
    ASSERT_TRUE(WriteProductFile(composition, path));
    const auto document = Load(path);
    ASSERT_TRUE(document);
    const auto children = platform::xml::ChildElements(document->Root().child("Parts"), "ChildParts");
    // Each hook is followed by its lace, so hooks sit at 0 and 2 and laces at 1 and 3.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(BomAttr(children[0], "file"), "\\定制产品\\模型\\挂钩.c3d");
    // A flip of 0 is left out, not written as "0".
    EXPECT_TRUE(children[0].attribute("Flip").empty());
    EXPECT_EQ(BomAttr(children[2], "Flip"), "1");
    // The optional Flip goes in ahead of count, which stays last.
    EXPECT_EQ(BomAttrNames(children[2]).back(), "count");

    for (const std::size_t i : {1u, 3u}) {
        const pugi::xml_node lace = children[i];
        EXPECT_EQ(BomAttr(lace, "name"), "花边");
        // The lace takes the height of the hook before it, written without the decimals that parts
        // have.
        EXPECT_EQ(BomAttr(lace, "height"), "300");
        const pugi::xml_node material = lace.child("Material");
        EXPECT_EQ(BomAttr(material, "name"), "花边");
        // Twice the height and once the width of the hook: 300 + 300 + 40 = 640.
        EXPECT_EQ(BomAttr(material, "count"), "640.000");  // down both sides and along the bottom
        // The overlay's texture takes the place of a material id, and type 2 sets lace apart from
        // the fabric's type 1.
        EXPECT_EQ(BomAttr(material, "matid"), "花边03.png");
        EXPECT_EQ(BomAttr(material, "type"), "2");
    }
}

TEST_F(BomTest, AFileThatCannotBeSavedIsReportedAndNothingIsWritten)
{
    tests::support::TestWardrobe wardrobe = tests::support::MakeTestWardrobe(scene.state);
    // A reference into the wardrobe, which therefore has to stay in scope for the whole test.
    CComposeGroup& composition = *wardrobe.composition;
    // The folder itself does not exist, so opening the file for writing fails.
    const std::filesystem::path missing = folder.Path() / "缺少的文件夹" / "bom.xml";
    EXPECT_FALSE(WriteBom(composition, missing.string()));
    EXPECT_FALSE(WriteSceneBom(composition, missing.string()));
    EXPECT_FALSE(WriteProductFile(composition, missing.string()));
    // Checks the folder and not just the file: a writer must not create missing folders on its way
    // to failing.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

// A name with a character GBK lacks is saved, the character as GB18030.
TEST_F(BomTest, ANameWithACharacterGbkLacksIsSaved)
{
    tests::support::TestWardrobe wardrobe = tests::support::MakeTestWardrobe(scene.state);
    CComposeGroup& composition = *wardrobe.composition;
    // An emoji lies outside GBK but has a four-byte form in GB18030, which extends GBK.
    composition.placement.ObjectName = "衣柜\U0001F600";
    const std::string path = PathOf("emoji.xml");
    EXPECT_TRUE(WriteBom(composition, path));
    // The raw bytes are searched, as parsing would turn them back into text and hide how they were
    // stored. The first four bytes are 衣柜 in GBK, and the last four are the emoji. An unreadable
    // file counts as empty text and fails the search.
    EXPECT_NE(platform::fs::ReadFile(path).value_or("").find("\xD2\xC2\xB9\xF1\x94\x39\xFC\x36"), std::string::npos);
}

}  // namespace
}  // namespace lib3d
