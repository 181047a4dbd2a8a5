// The scene's export files, written to disk and read back: every composition of the scene or
// list is in the file, the goods texts become goods elements, rooms carry their goods and
// curtains, a room export leaves compositions where they stood, and an unsaved file is
// reported. Also a product's info text read as a material.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/production/PartsInfoText.h"
#include "lib3d/cabinet/production/SceneExports.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"
#include "tests/support/ComposeFixtures.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

using tests::support::AddNamedPanel;
using tests::support::CabinetModelTest;
using tests::support::TempFolder;

// Builds small two-board compositions, runs one exporter into a temporary folder and compares the
// reloaded XML by attribute names, their order and their values. The helpers at the top turn nodes
// into strings so that a whole list can be compared at once. Scene, bill and project exports read
// the fixture's scene, whereas wall and room exports take an explicit list and the placement they
// are written for. The closing tests need no scene: they pass info texts to ReadPartsInfoText and
// compare the material that comes back.
std::string ExportAttr(pugi::xml_node element, const char* name)
{
    // pugixml returns an empty string for an absent attribute, so an expected "" does not tell
    // missing from empty. Tests that depend on presence compare the attribute names as well.
    return element.attribute(name).value();
}

// Names come in document order, so comparing the result with a list also fixes the order in which
// the exporter writes them.
std::vector<std::string> ExportAttrNames(pugi::xml_node element)
{
    std::vector<std::string> names;
    for (const pugi::xml_attribute attribute : element.attributes())
        names.emplace_back(attribute.name());
    return names;
}

// An element without the attribute still adds an empty string, which keeps each value at the index
// of its element.
std::vector<std::string> ExportAttrOfEach(const std::vector<pugi::xml_node>& elements, const char* name)
{
    std::vector<std::string> values;
    for (const pugi::xml_node element : elements)
        values.emplace_back(element.attribute(name).value());
    return values;
}

using Texts = std::vector<std::string>;

// An element with its attributes and child elements, blanks between elements left out.
std::string ExportElementText(pugi::xml_node element)
{
    std::string text = "<" + std::string(element.name());
    for (const pugi::xml_attribute attribute : element.attributes())
        text += " " + std::string(attribute.name()) + "=\"" + attribute.value() + "\"";
    text += ">";
    // Children are appended recursively in document order, so a difference in nesting, order or
    // value at any depth changes the text. Values are not escaped, as the text is only compared
    // and never parsed.
    for (const pugi::xml_node child : platform::xml::ChildElements(element))
        text += ExportElementText(child);
    return text + "</" + element.name() + ">";
}

// A small wardrobe with one body of two boards.
std::unique_ptr<CComposeGroup> MakeExportComposition(const char* name, const char* room)
{
    auto composition = std::make_unique<CComposeGroup>();
    composition->placement.ObjectName = name;
    composition->placement.SizeX = 1200;
    composition->placement.SizeY = 600;
    composition->placement.SizeZ = 2400;
    composition->RoomNumber = room;
    auto body = std::make_unique<CGuiGroup>();
    body->placement.ObjectName = "柜体";
    body->GoodsType = "柜体";
    // AddChild takes over the body and returns a pointer to it. The boards must go in through that
    // pointer, since the local is empty after the move.
    CGuiGroup* added = composition->AddChild(std::move(body));
    AddNamedPanel(*added, "左侧板", 18, 600, 2400, 0, 0, 0);
    // The right board starts at 1200 - 18 = 1182, so its outer face ends flush with the
    // composition's width.
    AddNamedPanel(*added, "右侧板", 18, 600, 2400, 1182, 0, 0);
    return composition;
}

// Two goods: a door handle with price, pid, base material and kind; a lamp without pid. The
// handle's name holds a "," of its own, nested as the parts count sends it.
constexpr const char* kExportGoods =
    "command=PartsCount&gmxh=X1,X2&gmsl=2,1&gmmc=门把手$%2C铜,吸顶灯"
    "&gminfo=PartsPrice=120$pid=7$PSTypeName=门$BaseMat=B1,PartsPrice=30$PSTypeName=灯具"
    "&sizeinfo=100*20,450*450";

// The vector here owns the compositions, and the scene's own list holds bare pointers into it. An
// entry has to stay in the vector for as long as an export may walk the scene.
class ExportTest : public CabinetModelTest {
protected:
    TempFolder folder;
    std::vector<std::unique_ptr<CComposeGroup>> compositions;

    // The order of calls is the order in the scene, and so decides both the position in the file
    // and the number given on export. The returned reference stays valid when more are added,
    // because the vector moves only the owning pointers.
    CComposeGroup& AddSceneComposition(const char* name, const char* room)
    {
        compositions.push_back(scene.Adopted(MakeExportComposition(name, room)));
        scene.compositions.push_back(compositions.back().get());
        return *compositions.back();
    }

    [[nodiscard]] std::string PathOf(const char* name) const { return (folder.Path() / name).string(); }

    // Each file loaded through here must also declare GBK. A load failure is recorded without
    // stopping the test, so callers assert the returned pointer before using it.
    static std::unique_ptr<platform::xml::Document> Load(const std::string& path)
    {
        platform::xml::LoadResult loaded = platform::xml::LoadFile(path);
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        if (loaded.ok()) {
            EXPECT_EQ(loaded.document->DeclaredEncoding(), "GBK");
        }
        return std::move(loaded.document);
    }
};

TEST_F(ExportTest, TheSceneBillNumbersEveryCompositionAndKeepsItsRoom)
{
    CComposeGroup& first = AddSceneComposition("主卧衣柜", "1");
    CComposeGroup& second = AddSceneComposition("玄关柜", "2");  // in no room now: keeps the number it had
    CComposeGroup& third = AddSceneComposition("书柜", "3");
    // A leftover ID shows that the export renumbers a composition even when it already has one.
    second.placement.Id = "stale";

    const std::string path = PathOf("SceneBOM.xml");
    ASSERT_TRUE(ExportSceneBom(scene.state, path, "", "主卧,客厅,书房", "DD-2026-001"));
    // The numbers are written into the compositions themselves and not just into the file, so an
    // export changes the scene's IDs.
    EXPECT_EQ((Texts{first.placement.Id, second.placement.Id, third.placement.Id}), (Texts{"001", "002", "003"}));

    const auto document = Load(path);
    ASSERT_TRUE(document);
    const pugi::xml_node root = document->Root();
    EXPECT_STREQ(root.name(), "SceneBOM");
    EXPECT_EQ(ExportAttrNames(root), (Texts{"count", "rooms", "OrderCode"}));
    EXPECT_EQ(ExportAttr(root, "count"), "3");
    EXPECT_EQ(ExportAttr(root, "rooms"), "主卧,客厅,书房");
    EXPECT_EQ(ExportAttr(root, "OrderCode"), "DD-2026-001");
    const auto groups = platform::xml::ChildElements(root, "ComposeGroup");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(ExportAttrOfEach(groups, "Name"), (Texts{"主卧衣柜", "玄关柜", "书柜"}));
    EXPECT_EQ(ExportAttrOfEach(groups, "ID"), (Texts{"001", "002", "003"}));
    EXPECT_EQ(ExportAttrOfEach(groups, "RoomNumber"), (Texts{"1", "2", "3"}));
    // Each is its bill of materials, the two added attributes last.
    const Texts names = ExportAttrNames(groups[1]);
    EXPECT_EQ(ExportAttr(groups[1], "StyleType"), "A");
    // RoomNumber and ID must come after all that the bill itself writes, which is why only the
    // last two names are compared.
    EXPECT_EQ(Texts(names.end() - 2, names.end()), (Texts{"RoomNumber", "ID"}));
    // These are the two side boards that MakeExportComposition gives its single body.
    EXPECT_EQ(platform::xml::ChildElements(groups[2].child("SingleGroup"), "Object").size(), 2u);
    // An empty goods text: no goods list.
    EXPECT_FALSE(root.child("GoodsList"));
}

TEST_F(ExportTest, GoodsTextsBecomeGoodsData)
{
    AddSceneComposition("衣柜", "1");
    const std::string composePath = PathOf("SceneCompose.xml");
    const std::string bomPath = PathOf("SceneBOM.xml");
    ASSERT_TRUE(ExportSceneCompose(scene.state, composePath, kExportGoods, "主卧"));
    ASSERT_TRUE(ExportSceneBom(scene.state, bomPath, kExportGoods, "主卧", "DD"));

    // Both exporters get the same goods text and must agree on everything except Info, which only
    // the scene compose file carries.
    for (const std::string& path : {composePath, bomPath}) {
        SCOPED_TRACE(path);
        const bool withInfo = path == composePath;
        const auto document = Load(path);
        ASSERT_TRUE(document);
        const pugi::xml_node list = document->Root().child("GoodsList");
        ASSERT_TRUE(list);
        // The goods list follows the compositions as the root's last child.
        EXPECT_EQ(platform::xml::ChildElements(document->Root()).back(), list);
        const auto goods = platform::xml::ChildElements(list, "GoodsData");
        ASSERT_EQ(goods.size(), 2u);
        // The order is fixed and does not follow the info text, where the handle's pid comes
        // before its BaseMat. The lamp has neither key, and both attributes are left out instead
        // of being written empty.
        Texts handle{"PartsNumber", "PartsName", "Count", "Size", "Price", "BaseMat", "pid", "PSTypeName"};
        Texts lamp{"PartsNumber", "PartsName", "Count", "Size", "Price", "PSTypeName"};
        if (withInfo) {
            handle.emplace_back("Info");
            lamp.emplace_back("Info");
        }
        EXPECT_EQ(ExportAttrNames(goods[0]), handle);
        EXPECT_EQ(ExportAttrNames(goods[1]), lamp);
        EXPECT_EQ(ExportAttrOfEach(goods, "PartsNumber"), (Texts{"X1", "X2"}));
        // The comma inside the handle's name travels as "$%2C", so splitting the field on ","
        // still gives two names. The escape turns back into a comma within the first one.
        EXPECT_EQ(ExportAttrOfEach(goods, "PartsName"), (Texts{"门把手,铜", "吸顶灯"}));
        EXPECT_EQ(ExportAttrOfEach(goods, "Count"), (Texts{"2", "1"}));
        EXPECT_EQ(ExportAttrOfEach(goods, "Size"), (Texts{"100*20", "450*450"}));
        EXPECT_EQ(ExportAttrOfEach(goods, "Price"), (Texts{"120", "30"}));
        EXPECT_EQ(ExportAttrOfEach(goods, "PSTypeName"), (Texts{"门", "灯具"}));
        EXPECT_EQ(ExportAttr(goods[0], "pid"), "7");
        EXPECT_EQ(ExportAttr(goods[0], "BaseMat"), "B1");
        if (withInfo) {
            // Info keeps the product's whole info text in its original order, with each "$" turned
            // into "&".
            EXPECT_EQ(ExportAttr(goods[0], "Info"), "PartsPrice=120&pid=7&PSTypeName=门&BaseMat=B1");
        }
    }
}

TEST_F(ExportTest, GoodsListsThatFallShortReadAsEmpty)
{
    const std::string path = PathOf("SceneCompose.xml");
    // Three product numbers meet one name, two counts, an empty size list and no info field at
    // all. The numbers decide how many goods there are, and the shorter lists run out.
    ASSERT_TRUE(ExportSceneCompose(scene.state, path, "command=PartsCount&gmxh=A,B,C&gmmc=甲&gmsl=1,2&sizeinfo=", ""));
    const auto document = Load(path);
    ASSERT_TRUE(document);
    // The count is that of the compositions, and the scene is empty here, although three goods
    // follow.
    EXPECT_EQ(ExportAttr(document->Root(), "count"), "0");
    const auto goods = platform::xml::ChildElements(document->Root().child("GoodsList"), "GoodsData");
    ASSERT_EQ(goods.size(), 3u);
    // Values are matched from the front: the single name goes to A, and B and C get an empty one.
    EXPECT_EQ(ExportAttrOfEach(goods, "PartsName"), (Texts{"甲", "", ""}));
    EXPECT_EQ(ExportAttrOfEach(goods, "Count"), (Texts{"1", "2", ""}));
    EXPECT_EQ(ExportAttrOfEach(goods, "Price"), (Texts{"", "", ""}));
    EXPECT_EQ(ExportAttrOfEach(goods, "Info"), (Texts{"", "", ""}));
}

TEST_F(ExportTest, TheSalesFileHoldsEachCompositionAsItsOwnDocumentWritesIt)
{
    CComposeGroup& wardrobe = AddSceneComposition("主卧衣柜", "2");
    AddSceneComposition("书柜", "");
    const std::string ownPath = PathOf("own.xml");
    // The composition's own file is the reference, so it is saved from the same object that the
    // scene export then writes.
    ASSERT_TRUE(wardrobe.SaveXml(ownPath));
    const std::string path = PathOf("SceneCompose.xml");
    ASSERT_TRUE(ExportSceneCompose(scene.state, path, "", "主卧,客厅"));

    platform::xml::LoadResult ownLoaded = platform::xml::LoadFile(ownPath);
    ASSERT_TRUE(ownLoaded.ok());
    const auto document = Load(path);
    ASSERT_TRUE(document);
    const pugi::xml_node root = document->Root();
    EXPECT_EQ(ExportAttrNames(root), (Texts{"count", "rooms"}));
    EXPECT_EQ(ExportAttr(root, "count"), "2");
    const auto groups = platform::xml::ChildElements(root, "ComposeGroup");
    ASSERT_EQ(groups.size(), 2u);
    // A composition in no room is still exported, with an empty room number.
    EXPECT_EQ(ExportAttrOfEach(groups, "RoomNumber"), (Texts{"2", ""}));

    // The same element SaveXml writes, RoomNumber added at the end.
    const pugi::xml_node saved = ownLoaded.document->Root();
    Texts expected = ExportAttrNames(saved);
    expected.emplace_back("RoomNumber");
    EXPECT_EQ(ExportAttrNames(groups[0]), expected);
    // Values are looked up by name, and the message names the attribute that differs. The order
    // was already settled by the comparison of names above.
    for (const pugi::xml_attribute attribute : saved.attributes())
        EXPECT_EQ(ExportAttr(groups[0], attribute.name()), attribute.value()) << attribute.name();
    Texts savedChildren;
    Texts exportedChildren;
    for (const pugi::xml_node child : platform::xml::ChildElements(saved))
        savedChildren.push_back(ExportElementText(child));
    for (const pugi::xml_node child : platform::xml::ChildElements(groups[0]))
        exportedChildren.push_back(ExportElementText(child));
    // Comparing the children as text covers the whole subtree, down to the attributes of single
    // boards.
    EXPECT_EQ(exportedChildren, savedChildren);
}

TEST_F(ExportTest, TheWallFileHoldsTheListedCompositionsInOrder)
{
    // These two are never added to the scene's list, so the export can find them only through the
    // list passed to it.
    auto left = scene.Adopted(MakeExportComposition("左柜", ""));
    auto right = scene.Adopted(MakeExportComposition("右柜", ""));
    ObjectPlacement wall;
    wall.ObjectName = "墙3";
    wall.SizeX = 4200.5;
    wall.SizeZ = 2800;
    const std::string path = PathOf("WallCompose.xml");
    // The list runs right before left, the reverse of their creation, so the names checked at the
    // end prove that the file follows the list.
    ASSERT_TRUE(ExportWallCompose(path, {right.get(), left.get()}, wall));

    const auto document = Load(path);
    ASSERT_TRUE(document);
    const pugi::xml_node root = document->Root();
    EXPECT_STREQ(root.name(), "WallCompose");
    EXPECT_EQ(ExportAttrNames(root), (Texts{"wall", "width", "height"}));
    EXPECT_EQ(ExportAttr(root, "wall"), "墙3");
    // Width comes from SizeX and height from SizeZ. A fraction is kept, as in 4200.5, while a
    // whole number such as 2800 is written without decimals.
    EXPECT_EQ(ExportAttr(root, "width"), "4200.5");
    EXPECT_EQ(ExportAttr(root, "height"), "2800");
    EXPECT_EQ(ExportAttrOfEach(platform::xml::ChildElements(root, "ComposeGroup"), "Name"), (Texts{"右柜", "左柜"}));
}

TEST_F(ExportTest, TheRoomFileWritesCompositionsInTheRoomsFrameAndPutsThemBack)
{
    auto composition = scene.Adopted(MakeExportComposition("衣柜", ""));
    composition->placement.PositionX = 5000;
    composition->placement.PositionY = 1500;
    composition->placement.PositionZ = 100;
    ObjectPlacement room;
    room.ObjectName = "主卧";
    room.SizeX = 3000;
    room.SizeY = 4000;
    room.SizeZ = 2800;
    room.PositionX = 4000;
    room.PositionY = 1000;
    room.PositionZ = 100;
    const std::string path = PathOf("RoomCompose.xml");
    ASSERT_TRUE(ExportRoomCompose(path, {composition.get()}, room));

    // The export works on the caller's own objects, so after it returns the position must be
    // exactly what it was before the call.
    EXPECT_EQ(composition->placement.PositionX, 5000);
    EXPECT_EQ(composition->placement.PositionY, 1500);
    EXPECT_EQ(composition->placement.PositionZ, 100);
    const auto document = Load(path);
    ASSERT_TRUE(document);
    const pugi::xml_node root = document->Root();
    EXPECT_EQ(ExportAttrNames(root), (Texts{"room", "width", "height", "length"}));
    // Width is the room's SizeX, height its SizeZ and length its SizeY, so the three values are
    // not in x, y, z order.
    EXPECT_EQ((Texts{ExportAttr(root, "width"), ExportAttr(root, "height"), ExportAttr(root, "length")}),
              (Texts{"3000", "2800", "4000"}));
    const pugi::xml_node group = root.child("ComposeGroup");
    EXPECT_EQ(ExportAttr(group, "xpos"), "4000");
    // Y is measured from the room's own position, 1500 - 1000 = 500, and Z likewise, 100 - 100 =
    // 0.
    EXPECT_EQ(ExportAttr(group, "ypos"), "500");
    EXPECT_EQ(ExportAttr(group, "zpos"), "0");
}

TEST_F(ExportTest, ProjectRoomsHoldTheirGoodsPiecesByWallHeightAndTheirCurtains)
{
    // The room number is the position in the rooms list counted from 1, so "2" puts the curtain in
    // 卧室.
    CComposeGroup& curtain = AddSceneComposition("卧室窗帘", "2");
    curtain.GoodsType = "窗帘";
    AddSceneComposition("无房间的柜", "");
    AddSceneComposition("书房柜", "3");
    // The parts between "!" belong to the rooms by position. Within a part, commas separate the
    // goods, and gmwh is the one wall height shared by all of them.
    const std::string goods =
        "gmxh=M1&gmmc=墙布&gmsl=1200&gminfo=PSTypeName=墙布$PartsPrice=9&gmwh=2800"
        "!gmxh=M2,M3&gmmc=壁纸甲,壁纸乙&gmsl=2000,3000&gminfo=PSTypeName=壁纸,PSTypeName=壁纸&gmwh=2801"
        "!gmxh=M4&gmmc=墙布&gmsl=500&gminfo=PSTypeName=墙布&gmwh=6000";
    const std::string path = PathOf("Project.xml");
    ASSERT_TRUE(ExportProjectXml(scene.state, path, goods, "客厅,卧室,书房", "张宅"));

    const auto document = Load(path);
    ASSERT_TRUE(document);
    const pugi::xml_node root = document->Root();
    EXPECT_STREQ(root.name(), "Project");
    EXPECT_EQ(ExportAttrNames(root), (Texts{"name", "count", "rooms"}));
    EXPECT_EQ(ExportAttr(root, "name"), "张宅");
    EXPECT_EQ(ExportAttr(root, "count"), "3");
    const auto rooms = platform::xml::ChildElements(root, "Room");
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(ExportAttrOfEach(rooms, "name"), (Texts{"客厅", "卧室", "书房"}));
    EXPECT_EQ(ExportAttrOfEach(rooms, "roomtype"), (Texts{"1", "1", "1"}));

    const auto living = platform::xml::ChildElements(rooms[0], "Product");
    ASSERT_EQ(living.size(), 1u);
    EXPECT_EQ(ExportAttrNames(living[0]), (Texts{"GoodsType", "name", "width", "height"}));
    // GoodsType is the PSTypeName from the info text, name is gmmc, width is gmsl and height is
    // the room's gmwh.
    EXPECT_EQ((Texts{ExportAttr(living[0], "GoodsType"), ExportAttr(living[0], "name"), ExportAttr(living[0], "width"),
                     ExportAttr(living[0], "height")}),
              (Texts{"墙布", "墙布", "1200", "2800"}));
    const pugi::xml_node material = living[0].child("Material");
    EXPECT_EQ(ExportAttrNames(material), (Texts{"name", "type", "matid", "fcount", "flength"}));
    // The length is the width divided by 1000, so 1200 becomes 1.2.
    EXPECT_EQ((Texts{ExportAttr(material, "name"), ExportAttr(material, "type"), ExportAttr(material, "matid"),
                     ExportAttr(material, "fcount"), ExportAttr(material, "flength")}),
              (Texts{"墙布", "5", "M1", "1", "1.2"}));

    // Goods first, then the room's curtain; the composition in no room is nowhere.
    const auto bedroom = platform::xml::ChildElements(rooms[1], "Product");
    // Two wall papers and one curtain make three.
    ASSERT_EQ(bedroom.size(), 3u);
    EXPECT_EQ(ExportAttrOfEach(bedroom, "name"), (Texts{"壁纸甲", "壁纸乙", "卧室窗帘"}));
    EXPECT_EQ(ExportAttr(bedroom[2], "GoodsType"), "窗帘");
    EXPECT_TRUE(bedroom[2].child("Parts"));
    // The width of 3000 gives 3 even though this wall needs two pieces: the length is not
    // multiplied by the number of pieces.
    EXPECT_EQ(ExportAttr(bedroom[1].child("Material"), "flength"), "3");

    // Pieces by wall height: 2800 one, 2801 two, 6000 three.
    const auto study = platform::xml::ChildElements(rooms[2], "Product");
    // One product from the goods text and one composition, in that order.
    ASSERT_EQ(study.size(), 2u);
    EXPECT_EQ(ExportAttr(study[1], "name"), "书房柜");
    // The three results agree with dividing the height by 2800 and rounding up. 2800 sits exactly
    // on the limit and stays at one, 2801 is just over it, and 6000 / 2800 is about 2.14, so
    // three.
    EXPECT_EQ((Texts{ExportAttr(living[0].child("Material"), "fcount"), ExportAttr(bedroom[0].child("Material"), "fcount"),
                     ExportAttr(study[0].child("Material"), "fcount")}),
              (Texts{"1", "2", "3"}));
}

TEST_F(ExportTest, ARoomWithoutGoodsHoldsOnlyItsCompositionsAndNoRoomListNoRooms)
{
    AddSceneComposition("衣柜", "1");
    const std::string path = PathOf("Project.xml");
    // An empty product number means no goods, even with a wall height present, so the cabinet is
    // the room's only product.
    ASSERT_TRUE(ExportProjectXml(scene.state, path, "gmxh=&gmwh=2600", "客厅", "李宅"));
    auto document = Load(path);
    ASSERT_TRUE(document);
    const auto products = platform::xml::ChildElements(document->Root().child("Room"), "Product");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(ExportAttr(products[0], "name"), "衣柜");

    // The same path is written again and must hold just the new content. The cabinet still has
    // room number 1, but without a rooms list there is no room element to hold it.
    ASSERT_TRUE(ExportProjectXml(scene.state, path, "", "", "李宅"));
    document = Load(path);
    ASSERT_TRUE(document);
    EXPECT_TRUE(platform::xml::ChildElements(document->Root(), "Room").empty());
}

TEST_F(ExportTest, AFileThatCannotBeSavedIsReportedAndNothingIsWritten)
{
    CComposeGroup& composition = AddSceneComposition("衣柜", "1");
    // The folder itself is missing, so saving has to fail whatever the content is.
    const std::string missing = (folder.Path() / "没有的文件夹" / "out.xml").string();
    const std::vector<CComposeGroup*> list{&composition};
    ObjectPlacement room;
    // The room's offset must not be zero. The composition stands at 0, so a shift by 300 that was
    // not undone after the failed save would show in the last check.
    room.PositionX = 300;
    // std::function lets lambdas of different types share one array. They capture by reference,
    // which holds because they run before this test returns.
    const std::pair<const char*, std::function<bool()>> exports[] = {
        {"wall", [&] { return ExportWallCompose(missing, list, ObjectPlacement{}); }},
        {"room", [&] { return ExportRoomCompose(missing, list, room); }},
        {"scene", [&] { return ExportSceneCompose(scene.state, missing, kExportGoods, "主卧"); }},
        {"bom", [&] { return ExportSceneBom(scene.state, missing, kExportGoods, "主卧", "DD"); }},
        {"project", [&] { return ExportProjectXml(scene.state, missing, "", "主卧", "张宅"); }},
    };
    for (const auto& [name, run] : exports) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(run());
    }
    // With the folder still absent, no file can have been written and no exporter has created the
    // path.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(missing).parent_path()));
    EXPECT_EQ(composition.placement.PositionX, 0);  // the room export put it back all the same
}

// One info text with the tile size expected from it.
struct InfoCase {
    const char* info;
    double width;
    double height;
};

TEST(PartsInfoText, PartsSpecsGiveTheTileSize)
{
    // Only the first two numbers count, so the 18 in 600*300*18 is ignored. A height that is
    // missing or empty becomes 600, as with "800" and "1200*". Without PartsSpecs the width is 0
    // and the height is again 600.
    const InfoCase cases[] = {
        {"PartsSpecs=1200*2400", 1200, 2400}, {"PartsSpecs=800", 800, 600},
        {"PartsSpecs=600*300*18", 600, 300},  {"PartsSpecs=1200*", 1200, 600},
        {"PartsName=x", 0, 600},              {"PartsSpecs=900*450&PartsName=y", 900, 450},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.info);
        const PartMaterial material = ReadPartsInfoText("a.jpg", c.info);
        EXPECT_EQ(material.width, c.width);
        EXPECT_EQ(material.height, c.height);
    }
}

TEST(PartsInfoText, ColourIsCutToAWholeNumber)
{
    // The cut goes towards zero, so -3.7 gives -3 and not -4, and -0.5 gives a plain "0" without a
    // sign. Text that is no number also reads as "0", whereas an absent key leaves the colour
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"PartsColor=16777215.9", "16777215"},
        {"PartsColor=4294967295", "4294967295"},  // beyond int: stays exact
        {"PartsColor=-3.7", "-3"},
        {"PartsColor=-0.5", "0"},
        {"PartsColor=红", "0"},
        {"PartsName=x", ""},
    };
    for (const auto& [info, colour] : cases)
        EXPECT_EQ(ReadPartsInfoText("", info).color, colour) << info;
}

TEST(PartsInfoText, EveryFieldFromItsKeyAndMissingKeysKeepTheDefaults)
{
    // The image file is passed on its own and everything else comes from the text. The third
    // number of PartsSpecs has no place in the expected material.
    const PartMaterial full = ReadPartsInfoText(
        "\\材质\\橡木.jpg", "PartsID=M-9&PartsName=橡木&PartsSpecs=1220*2440*18&FanSheXiShu=0.3&PingHuaDu=25"
                           "&AoTuDu=2&TouMingDu=0.5&PartsColor=255&PSTypeName=木纹");
    PartMaterial expected;
    expected.imagefile = "\\材质\\橡木.jpg";
    expected.matid = "M-9";
    expected.name = "橡木";
    expected.width = 1220;
    expected.height = 2440;
    expected.reflect = 0.3;
    expected.shininess = 25;
    expected.bumpy = 2;
    expected.touming = 0.5;
    expected.color = "255";
    expected.sortname = "木纹";
    // Comparing whole materials means that a field not set in the expected one must still have its
    // default value.
    EXPECT_EQ(full, expected);

    PartMaterial defaults;
    defaults.imagefile = "b.png";
    defaults.width = 0;  // no PartsSpecs: no width
    EXPECT_EQ(ReadPartsInfoText("b.png", ""), defaults);
    // A key that is present but has nothing after it gives a shininess of 10, not 0.
    EXPECT_EQ(ReadPartsInfoText("b.png", "PingHuaDu=&PartsSpecs=").shininess, 10);
}

}  // namespace
}  // namespace lib3d
