// A composition written as XML: the file form with handles, positions and production fields,
// the text form without them, and the module of loose cabinets between two limits.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// The id is taken from the live part at run time, so the expected file texts splice it in instead
// of holding a fixed number.
std::string IdOf(CCabinetPart& part)
{
    return std::to_string(PartNodeID(part).v);
}

// Names come back in document order, so comparing the list checks the order of the attributes as
// well as which ones are there.
std::vector<std::string> AttributeNames(pugi::xml_node element)
{
    std::vector<std::string> names;
    for (const pugi::xml_attribute attribute : element.attributes())
        names.emplace_back(attribute.name());
    return names;
}

// Takes direct children only and keeps repeats: a root with three cabinets gives "SingleGroup"
// three times, and what is nested inside them does not show.
std::vector<std::string> ElementNames(pugi::xml_node element)
{
    std::vector<std::string> names;
    for (const pugi::xml_node child : platform::xml::ChildElements(element))
        names.emplace_back(child.name());
    return names;
}

// Uses EXPECT because the fatal ASSERT macros need a function that returns void. The caller has to
// keep the returned document alive while it uses any node from it, since a pugi node is only a
// handle into the document.
std::unique_ptr<platform::xml::Document> Parse(const std::string& text)
{
    platform::xml::LoadResult loaded = platform::xml::LoadText(text);
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return std::move(loaded.document);
}

// Fills in the fields before the move, because the unique_ptr is empty afterwards, and hands
// ownership to the parent. The pointer returned keeps the concrete type, so a test can go on to
// set fields that only a door has.
template <class Kind>
Kind* AddCabinet(CGuiGroup& parent, std::unique_ptr<Kind> cabinet, const char* name, const char* kind, int groupType)
{
    cabinet->placement.ObjectName = name;
    cabinet->GoodsType = kind;
    cabinet->GroupType = groupType;
    return parent.AddChild(std::move(cabinet));
}

// An arc wardrobe with a body listed inline, a sliding door held whole and a cabinet of an
// unknown group type.
struct Wardrobe {
    tests::support::FakeCabinetScene scene;  // its ids name the parts in the files
    CComposeGroup group;
    // These three pointers are borrowed: the cabinets were moved into the group, so they are valid
    // only as long as it is.
    CGuiGroup* body = nullptr;
    CSlidingDoor* door = nullptr;
    CGuiGroup* odd = nullptr;

    Wardrobe()
    {
        scene.Adopt(group);
        group.placement.ObjectName = "弧形衣柜";
        group.GoodsType = "圆弧柜";
        group.TempleName = "左右圆弧柜";
        group.Qv2dName = "Q7";
        group.pid = "P-1";
        group.LinkCode = "LC";
        group.DoorType = "移门到顶";
        // Holds key=value pairs joined by "&". StyleType=2 comes out as the root's StyleType
        // attribute, the missing JinType comes out as "0", and the pair a=1 is not written to the
        // file at all.
        group.placement.SpareText = "a=1&StyleType=2";
        // The first string is written as NickName and the second as Name. The last one is the
        // Type: W leaves it empty and appears only in VarList, while L1 with "0" and L2 with "1"
        // are also listed as spaces, giving count="2". L2 is listed even though its value is 0.
        group.variables.push_back({"W", "宽", "", 1800, "", "", "", ""});
        group.variables.push_back({"L1", "左开间", "", 900, "", "", "", "0"});
        group.variables.push_back({"L2", "右开间", "", 0, "", "", "", "1"});
        (void)group.RebuildOptionList();
        // X is written as width, Y as depth and Z as height, so these three lines give width 1800,
        // depth 600 and height 2400.
        group.placement.SizeX = 1800;
        group.placement.SizeY = 600;
        group.placement.SizeZ = 2400;
        group.placement.PositionX = 100;
        group.material.imagefile = "oak.jpg";

        body = AddCabinet(group, std::make_unique<CGuiGroup>(), "柜体", "柜体", 0);
        // A cabinet's spare text is written whole as its desc attribute; the other two cabinets
        // have none and get no desc.
        body->placement.SpareText = "k=v";
        // Only the width is set. The height of 2800 in the expected file is the cabinet's own
        // default, and the depth stays 0.
        body->placement.SizeX = 1800;
        // Group type 2 is the form held whole: besides the outer element with its placement, the
        // file gets a VarList of position and size expressions and a nested SingleGroup with the
        // door itself.
        door = AddCabinet(group, std::make_unique<CSlidingDoor>(), "左移门", "移门", 2);
        door->FrameGroup = "铝合金边框";
        door->frameSet.DoorType = 1;
        door->frameSet.TrackType = 2;
        door->TempleName = "移门";
        // The expressions go to the door's VarList: fx becomes the value of pos_x and fsx that of
        // size_x. The ones left unset are still written, with an empty value.
        door->fx = "0";
        door->fsx = "W/2";
        door->placement.SizeX = 900;
        // A fractional position shows the number format: it is written as "580.5", while whole
        // numbers such as 900 carry no decimal point.
        door->placement.PositionY = 580.5;
        // Type 7 matches no known form, so the cabinet is still written with its size, position
        // and material, but without a type attribute and without any list of contents.
        odd = AddCabinet(group, std::make_unique<CGuiGroup>(), "其他", "帘头", 7);
    }
};

TEST(ComposeXmlTest, SaveXmlWritesTheWholeCompositionFile)
{
    TempProgramFolder folder;
    Wardrobe w;
    const std::string path = platform::fs::ProgramPath("\\w.xml");
    ASSERT_TRUE(w.group.SaveXml(path));
    const std::optional<std::string> bytes = platform::fs::ReadFile(path);
    ASSERT_TRUE(bytes);
    // Compared byte for byte, so tabs, CRLF line ends, attribute order and the absence of an XML
    // declaration all count. The template name contains both the left and the right sign, and Side
    // comes out as "left". The SingleGroup nested in the door repeats its name and frame but has
    // no NodeID, size or position.
    const std::string expected =
        "<ComposeGroup Name=\"弧形衣柜\" GoodsType=\"圆弧柜\" TempleName=\"左右圆弧柜\" Qv2dName=\"Q7\" NodeID=\"" +
        IdOf(w.group) +
        "\" Side=\"left\" BaseMat=\"20141114-132155741\" pid=\"P-1\" LinkCode=\"LC\" DoorType=\"移门到顶\" "
        "GroupType=\"0\" StyleType=\"2\" JinType=\"0\" width=\"1800\" height=\"2400\" depth=\"600\" xpos=\"100\" "
        "ypos=\"0\" zpos=\"0\">\r\n"
        "\t<VarList Name=\"参数列表\">\r\n"
        "\t\t<Var Name=\"宽\" NickName=\"W\" Value=\"1800\" Max=\"\" Min=\"\" Selects=\"\" Type=\"\" Exp=\"\" />\r\n"
        "\t\t<Var Name=\"左开间\" NickName=\"L1\" Value=\"900\" Max=\"\" Min=\"\" Selects=\"\" Type=\"0\" Exp=\"\" />\r\n"
        "\t\t<Var Name=\"右开间\" NickName=\"L2\" Value=\"0\" Max=\"\" Min=\"\" Selects=\"\" Type=\"1\" Exp=\"\" />\r\n"
        "\t</VarList>\r\n"
        "\t<SpaceList Name=\"开间列表\" count=\"2\">\r\n"
        "\t\t<Space NickName=\"L1\" Type=\"0\" />\r\n"
        "\t\t<Space NickName=\"L2\" Type=\"1\" />\r\n"
        "\t</SpaceList>\r\n"
        "\t<Material name=\"\" imagefile=\"oak.jpg\" width=\"600\" height=\"600\" rotate=\"0\" matid=\"\" "
        "reflect=\"0\" shininess=\"10\" bumpy=\"0\" color=\"\" />\r\n"
        "\t<SingleGroup Name=\"柜体\" GoodsType=\"柜体\" desc=\"k=v\" NodeID=\"" +
        IdOf(*w.body) +
        "\" width=\"1800\" height=\"2800\" depth=\"0\" xpos=\"0\" ypos=\"0\" zpos=\"0\" type=\"0\">\r\n"
        "\t\t<Material name=\"\" imagefile=\"\" width=\"600\" height=\"600\" rotate=\"0\" matid=\"\" reflect=\"0\" "
        "shininess=\"10\" bumpy=\"0\" color=\"\" />\r\n"
        "\t\t<ObjectList Name=\"物体列表\" />\r\n"
        "\t</SingleGroup>\r\n"
        "\t<SingleGroup Name=\"左移门\" GoodsType=\"移门\" NodeID=\"" +
        IdOf(*w.door) +
        "\" width=\"900\" height=\"2800\" depth=\"0\" xpos=\"0\" ypos=\"580.5\" zpos=\"0\" FrameGroup=\"铝合金边框\" "
        "DoorType=\"1\" TrackType=\"2\" type=\"2\" TempleName=\"移门\">\r\n"
        "\t\t<Material name=\"\" imagefile=\"\" width=\"600\" height=\"600\" rotate=\"0\" matid=\"\" reflect=\"0\" "
        "shininess=\"10\" bumpy=\"0\" color=\"\" />\r\n"
        "\t\t<PanelList />\r\n"
        "\t\t<VarList Name=\"参数列表\">\r\n"
        "\t\t\t<Var Name=\"pos_x\" NickName=\"pos_x\" Value=\"0\" />\r\n"
        "\t\t\t<Var Name=\"pos_y\" NickName=\"pos_y\" Value=\"\" />\r\n"
        "\t\t\t<Var Name=\"pos_z\" NickName=\"pos_z\" Value=\"\" />\r\n"
        "\t\t\t<Var Name=\"size_x\" NickName=\"W\" Value=\"W/2\" />\r\n"
        "\t\t\t<Var Name=\"size_y\" NickName=\"D\" Value=\"\" />\r\n"
        "\t\t\t<Var Name=\"size_z\" NickName=\"H\" Value=\"\" />\r\n"
        "\t\t</VarList>\r\n"
        "\t\t<SingleGroup Name=\"左移门\" GoodsType=\"移门\" TempleName=\"移门\" MoveType=\"0\" AutoRot=\"0\" "
        "AlignX=\"0\" AlignY=\"0\" AlignZ=\"1\" ax=\"0\" ay=\"0\" az=\"0\" FrameGroup=\"铝合金边框\" "
        "DoorType=\"1\" TrackType=\"2\">\r\n"
        "\t\t\t<VarList Name=\"参数列表\" />\r\n"
        "\t\t\t<ObjectList Name=\"物体列表\" />\r\n"
        "\t\t</SingleGroup>\r\n"
        "\t</SingleGroup>\r\n"
        "\t<SingleGroup Name=\"其他\" GoodsType=\"帘头\" NodeID=\"" +
        IdOf(*w.odd) +
        "\" width=\"0\" height=\"2800\" depth=\"0\" xpos=\"0\" ypos=\"0\" zpos=\"0\">\r\n"
        "\t\t<Material name=\"\" imagefile=\"\" width=\"600\" height=\"600\" rotate=\"0\" matid=\"\" reflect=\"0\" "
        "shininess=\"10\" bumpy=\"0\" color=\"\" />\r\n"
        "\t</SingleGroup>\r\n"
        "</ComposeGroup>\r\n";
    EXPECT_EQ(*bytes, expected);
    // The handles are the registry's ids: they name the objects again.
    EXPECT_EQ(w.scene.FindPart(PartNodeID(w.group)), &w.group);
    // The folders in this path were never created, so saving has to report failure through its
    // return value.
    EXPECT_FALSE(w.group.SaveXml(platform::fs::ProgramPath("\\missing\\folder\\w.xml")));
}

TEST(ComposeXmlTest, GetXmlTextLeavesOutHandlesPositionsAndProductionFields)
{
    Wardrobe w;
    const std::string text = w.group.GetXmlText();
    // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
    // with" check: the root element comes first.
    EXPECT_EQ(text.rfind("<ComposeGroup ", 0), 0u) << "no declaration";
    const auto document = Parse(text);
    ASSERT_TRUE(document);
    const pugi::xml_node root = document->Root();
    // Side is missing here although the file has it, because an arc cabinet gets a side only in
    // the file form. The root also loses its position.
    EXPECT_EQ(AttributeNames(root),
              (std::vector<std::string>{"Name", "GoodsType", "TempleName", "Qv2dName", "BaseMat", "GroupType",
                                        "StyleType", "JinType", "width", "height", "depth"}));
    EXPECT_EQ(ElementNames(root),
              (std::vector<std::string>{"VarList", "SpaceList", "Material", "SingleGroup", "SingleGroup",
                                        "SingleGroup"}));
    const std::vector<pugi::xml_node> items = platform::xml::ChildElements(root, "SingleGroup");
    // Unlike the root, the cabinets keep xpos, ypos and zpos in the text form, since these place
    // them within the composition.
    EXPECT_EQ(AttributeNames(items[0]), (std::vector<std::string>{"Name", "GoodsType", "desc", "width", "height",
                                                                  "depth", "xpos", "ypos", "zpos", "type"}));
    // A sliding door keeps its frame set but not its door and track types.
    EXPECT_EQ(AttributeNames(items[1]), (std::vector<std::string>{"Name", "GoodsType", "width", "height", "depth",
                                                                  "xpos", "ypos", "zpos", "FrameGroup", "type",
                                                                  "TempleName"}));
    // Searches the raw text, so a handle at any depth would be found, not just one on the elements
    // checked above.
    EXPECT_EQ(text.find("NodeID"), std::string::npos);

    // The same text the file holds, but for what the text form leaves out.
    TempProgramFolder folder;
    ASSERT_TRUE(w.group.SaveXml(platform::fs::ProgramPath("\\w.xml")));
    const auto saved = Parse(*platform::fs::ReadFile(platform::fs::ProgramPath("\\w.xml")));
    // Removing attributes leaves the order of the others unchanged, so the two forms can be
    // compared as plain strings afterwards.
    for (const char* name : {"NodeID", "Side", "pid", "LinkCode", "DoorType", "xpos", "ypos", "zpos"})
        saved->Root().remove_attribute(name);
    // Only the direct children are stripped. The SingleGroup nested inside the sliding door keeps
    // its DoorType and TrackType, so the text form must carry them there too. Changing the loop's
    // copy of the node changes the document, as the node is a handle.
    for (pugi::xml_node item : platform::xml::ChildElements(saved->Root(), "SingleGroup")) {
        item.remove_attribute("NodeID");
        item.remove_attribute("DoorType");
        item.remove_attribute("TrackType");
    }
    std::ostringstream stripped;
    // The raw format drops indentation and line breaks, so layout cannot make the two texts
    // differ.
    saved->Root().print(stripped, "", pugi::format_raw);
    std::ostringstream written;
    // The text is parsed and printed again so that both sides go through the same printer. The
    // temporary document lives until the end of this statement, which is long enough for the
    // print.
    Parse(text)->Root().print(written, "", pugi::format_raw);
    EXPECT_EQ(stripped.str(), written.str());
}

TEST(ComposeXmlTest, ABoardKeepsTheSlotItsOrderGaveItThroughTheFile)
{
    // Files written before boards kept their slots, and slots that do not read, give none.
    TempProgramFolder folder;
    const std::string path = platform::fs::ProgramPath("\\w.xml");
    // Saves the composition, loads it into a fresh one and returns the first cabinet's slot by
    // value, since the loaded composition is gone when the lambda returns. A composition without
    // children gives no slot either.
    const auto reload = [&path](const CComposeGroup& written) {
        EXPECT_TRUE(written.SaveXml(path));
        CComposeGroup read;
        EXPECT_TRUE(read.LoadXml(path));
        return read.ChildCount() > 0 ? AsGroup(read.Child(0))->orderSlot : std::nullopt;
    };
    CComposeGroup group;
    CGuiGroup* board = group.AddBoardGroup("中竖板", "中竖板", {459.25, 9, 18}, {18, 541, 2364});
    // The five values are bay, index, count, along and back, in that order. 459.25 has an exact
    // binary form, so the exact comparison after the trip through text is sound.
    board->orderSlot = OrderedBoardSlot{1, 2, 3, 459.25, 9};
    const std::optional<OrderedBoardSlot> read = reload(group);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::tie(read->bay, read->index, read->count, read->along, read->back),
              std::tuple(1, 2, 3, 459.25, 9.0));
    board->orderSlot.reset();
    EXPECT_FALSE(reload(group));

    // In order: empty, four fields instead of five, index 0 below the first place, index 4 beyond
    // a count of 3, a negative bay, and a position that is not a number.
    for (const char* text : {"", "1,2,3,459", "1,0,3,459,9", "1,4,3,459,9", "-1,1,3,459,9", "1,1,3,x,9"}) {
        SCOPED_TRACE(text);
        // The board's slot was cleared above, so the slot text the loader meets is the one
        // appended by hand here.
        const auto document = Parse(group.GetXmlText());
        document->Root().child("SingleGroup").append_attribute("OrderSlot").set_value(text);
        std::ostringstream bytes;
        document->Root().print(bytes);
        ASSERT_TRUE(platform::fs::WriteFile(path, bytes.str()));
        CComposeGroup loaded;
        ASSERT_TRUE(loaded.LoadXml(path));
        // A slot that does not read costs only the slot: the load still succeeds and the board is
        // still there.
        ASSERT_EQ(loaded.ChildCount(), 1u);
        EXPECT_FALSE(AsGroup(loaded.Child(0))->orderSlot);
    }
}

TEST(ComposeXmlTest, TheSideFollowsKindAndTemplateName)
{
    // The name decides which side, the kind decides where it is written: corner cabinets in both
    // forms, arc cabinets in the file only, other kinds nowhere. "右左" holds both signs and gives
    // left, so left wins whatever the order; a corner name with neither sign gives no side.
    const struct {
        const char* kind;
        const char* templeName;
        const char* fileSide;  // "" for none
        const char* textSide;
    } cases[] = {
        {"转角柜", "左转角", "left", "left"},   {"转角柜", "右转角", "right", "right"},
        {"转角柜", "右左", "left", "left"},     {"转角柜", "转角", "", ""},
        {"圆弧柜", "左圆弧", "left", ""},       {"圆弧柜", "右圆弧", "right", ""},
        {"整体衣柜", "左衣柜", "", ""},
    };
    TempProgramFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + c.templeName);
        CComposeGroup group;
        group.GoodsType = c.kind;
        group.TempleName = c.templeName;
        ASSERT_TRUE(group.SaveXml(platform::fs::ProgramPath("\\s.xml")));
        const auto file = Parse(*platform::fs::ReadFile(platform::fs::ProgramPath("\\s.xml")));
        const auto text = Parse(group.GetXmlText());
        // The fallback "none" stands for an absent attribute. An empty string in the table is
        // turned into the same word, so those rows require that Side is not written at all, not
        // that it is empty.
        EXPECT_EQ(platform::xml::AttrText(file->Root(), "Side", "none"), *c.fileSide ? c.fileSide : "none");
        EXPECT_EQ(platform::xml::AttrText(text->Root(), "Side", "none"), *c.textSide ? c.textSide : "none");
    }
}

TEST(ComposeXmlTest, ABareCompositionWritesZerosAndNoRootMaterial)
{
    CComposeGroup group;
    // Only JinType is given, so the missing StyleType must fall back to "0" while JinType is read
    // as "3".
    group.placement.SpareText = "JinType=3";
    CGuiGroup* cabinet = AddCabinet(group, std::make_unique<CGuiGroup>(), "柜", "柜体", 0);
    cabinet->AddPanel(100, 18, 200, 0, 0, 0)->placement.ObjectName = "侧板";
    const auto document = Parse(group.GetXmlText());
    const pugi::xml_node root = document->Root();
    EXPECT_EQ(platform::xml::AttrText(root, "StyleType"), "0");
    EXPECT_EQ(platform::xml::AttrText(root, "JinType"), "3");
    // VarList and SpaceList are written even when there are no variables, but the root has no
    // Material, unlike the wardrobe, which was given an image file.
    EXPECT_EQ(ElementNames(root), (std::vector<std::string>{"VarList", "SpaceList", "SingleGroup"}));
    const pugi::xml_node spaces = root.child("SpaceList");
    EXPECT_EQ(platform::xml::AttrText(spaces, "count"), "0");
    EXPECT_TRUE(platform::xml::ChildElements(spaces).empty());
    // Every cabinet has its material; an inline one lists its parts.
    const pugi::xml_node item = root.child("SingleGroup");
    EXPECT_EQ(ElementNames(item), (std::vector<std::string>{"Material", "ObjectList"}));
    // pugi returns an empty node for a child that is not there, so the chained lookups need no
    // check between them.
    const pugi::xml_node object = item.child("ObjectList").child("Object");
    EXPECT_EQ(platform::xml::AttrText(object, "Name"), "侧板");
    EXPECT_EQ(platform::xml::AttrText(object, "class"), "panel");
}

TEST(ComposeXmlTest, DoorsListTheirPanelsAndHingedOnesTheirOpening)
{
    CComposeGroup group;
    CPivotDoor* pivot = AddCabinet(group, std::make_unique<CPivotDoor>(), "掩门", "掩门", 2);
    pivot->FrameGroup = "标准边框";
    pivot->OpenDir = 1;
    // The rotation about Z is what appears as the door's angle attribute, here "90".
    pivot->placement.RotationZ = 90;
    // The first three numbers are the sizes in X, Y and Z. The panel list takes the first as
    // width, 396, and the third as height, 716; the thickness of 18 is not listed.
    CPanelPart* panel = pivot->AddPanel(396, 18, 716, 2, 0, 2);
    panel->placement.ObjectName = "门芯";
    panel->material.imagefile = "glass.jpg";
    // This is the same pointer AddPanel returned, so the one part is reachable both as the door's
    // child and through its panel list.
    pivot->PanelParts.push_back(panel);

    const auto document = Parse(group.GetXmlText());
    const pugi::xml_node item = document->Root().child("SingleGroup");
    // OpenDir and angle are found on the hinged door but not on the sliding one. TempleName is
    // written although it was never set here.
    EXPECT_EQ(AttributeNames(item), (std::vector<std::string>{"Name", "GoodsType", "width", "height", "depth",
                                                              "xpos", "ypos", "zpos", "FrameGroup", "OpenDir",
                                                              "angle", "type", "TempleName"}));
    EXPECT_EQ(platform::xml::AttrText(item, "OpenDir"), "1");
    EXPECT_EQ(platform::xml::AttrText(item, "angle"), "90");
    EXPECT_EQ(ElementNames(item), (std::vector<std::string>{"Material", "PanelList", "VarList", "SingleGroup"}));
    const pugi::xml_node listed = item.child("PanelList").child("Panel");
    EXPECT_EQ(AttributeNames(listed), (std::vector<std::string>{"name", "width", "height", "matfile"}));
    EXPECT_EQ(platform::xml::AttrText(listed, "name"), "门芯");
    EXPECT_EQ(platform::xml::AttrText(listed, "width"), "396");
    EXPECT_EQ(platform::xml::AttrText(listed, "height"), "716");
    EXPECT_EQ(platform::xml::AttrText(listed, "matfile"), "glass.jpg");
}

TEST(ComposeXmlTest, SaveModuleXmlTakesTheLooseCabinetsCentredBetweenTheLimits)
{
    TempProgramFolder folder;
    CComposeGroup group;
    group.placement.ObjectName = "衣柜";
    group.variables.push_back({"W", "宽", "", 2000, "", "", "", ""});
    // Each cabinet is 400 wide, so its centre is x + 200. The body and the two doors have their
    // centre at 600, well inside the limits, so only their kind can keep them out.
    const struct {
        const char* name;
        const char* kind;
        double x;
    } cabinets[] = {
        {"抽屉A", "抽屉", 500},    // centre 700: taken
        {"抽屉B", "抽屉", 1000},   // centre 1200: on the limit
        {"柜体", "柜体", 400},     // bodies and doors never
        {"移门", "移门", 400},
        {"掩门", "掩门", 400},
        {"层板", "层板", -250},    // centre -50
        {"格子", "格子", -199},    // centre 1
    };
    for (const auto& c : cabinets) {
        CGuiGroup* cabinet = AddCabinet(group, std::make_unique<CGuiGroup>(), c.name, c.kind, 1);
        cabinet->placement.SizeX = 400;
        cabinet->placement.PositionX = c.x;
        cabinet->placement.PositionZ = 300;
        cabinet->TempleName = "T";
    }
    const std::string path = platform::fs::ProgramPath("\\模组.xml");
    // A centre exactly on the upper limit does not count: drawer B at 1000 + 200 = 1200 is left
    // out, while the cabinet at -199 + 200 = 1 is taken although part of it lies left of 0.
    ASSERT_TRUE(group.SaveModuleXml(path, 0, 1200));
    const auto document = Parse(*platform::fs::ReadFile(path));
    const pugi::xml_node root = document->Root();
    EXPECT_EQ(std::string(root.name()), "ManyGroup");
    EXPECT_EQ(AttributeNames(root), (std::vector<std::string>{"Name", "GoodsType", "Left"}));
    EXPECT_EQ(platform::xml::AttrText(root, "GoodsType"), "模组");
    // Left records the lower limit passed to the call.
    EXPECT_EQ(platform::xml::AttrText(root, "Left"), "0");
    EXPECT_EQ(ElementNames(root), (std::vector<std::string>{"VarList", "SingleGroup", "SingleGroup"}));
    std::vector<std::string> names;
    for (const pugi::xml_node item : platform::xml::ChildElements(root, "SingleGroup"))
        names.push_back(platform::xml::AttrText(item, "Name"));
    // The cabinets taken keep the order in which they were added to the composition, not their
    // order from left to right: 500 comes before -199.
    EXPECT_EQ(names, (std::vector<std::string>{"抽屉A", "格子"}));
    const pugi::xml_node item = root.child("SingleGroup");
    EXPECT_EQ(AttributeNames(item), (std::vector<std::string>{"Name", "GoodsType", "width", "height", "depth", "xpos",
                                                              "ypos", "zpos", "type", "TempleName"}));
    EXPECT_EQ(platform::xml::AttrText(item, "xpos"), "500");
    // The cabinets were added with group type 1, but in the module they are written as type 2.
    EXPECT_EQ(platform::xml::AttrText(item, "type"), "2");
    // The cabinet is written whole, with its expressions and a nested group, but without a
    // PanelList, since it is not a door.
    EXPECT_EQ(ElementNames(item), (std::vector<std::string>{"Material", "VarList", "SingleGroup"}));

    // Nothing selected is still a module.
    ASSERT_TRUE(group.SaveModuleXml(path, 5000, 6000));
    EXPECT_EQ(ElementNames(Parse(*platform::fs::ReadFile(path))->Root()), (std::vector<std::string>{"VarList"}));
}

}  // namespace
}  // namespace lib3d
