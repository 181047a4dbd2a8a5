// A part's production record, parsed back from its text: every part says what it is, its
// material and finished size in grain order; boards add banding, cut size, CNC codes,
// connectors and drill data; holes on a board whose grain runs across are written turned.
#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/production/DrillingXml.h"
#include "lib3d/cabinet/production/PartBomRecord.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;
using Names = std::vector<std::string>;

// The element as a saved file holds it: written, printed and parsed again.
class ParsedXml {
public:
    // Printing and reparsing makes the tests compare the text a reader of the file gets, not the
    // node tree in memory. A failed parse is only recorded by EXPECT_TRUE, so the test goes on
    // with whatever the document then holds.
    explicit ParsedXml(const pugi::xml_document& written)
    {
        std::ostringstream text;
        written.save(text);
        EXPECT_TRUE(document.load_string(text.str().c_str()));
    }
    // Nodes are handles into this document and do not keep it alive, so a ParsedXml has to outlive
    // each node taken from it.
    pugi::xml_document document;
};

// Names come back in document order and are compared as vectors, so the tests pin the order of
// attributes as well as their presence. Adding an attribute to the writer, or moving one, breaks
// these comparisons.
Names AttributeNames(pugi::xml_node node)
{
    Names names;
    for (pugi::xml_attribute a : node.attributes())
        names.emplace_back(a.name());
    return names;
}

// As with the attributes, order and repeats both count: a board's six Var children show up as six
// equal names.
Names ChildNames(pugi::xml_node node)
{
    Names names;
    for (pugi::xml_node child : node.children())
        names.emplace_back(child.name());
    return names;
}

// pugixml gives an empty string for an absent attribute and for an empty node. Where absent and
// empty must be told apart, the tests also check the attribute itself or the list of names.
std::string Attr(pugi::xml_node node, const char* name)
{
    return node.attribute(name).as_string();
}

// The Value of the Var child with that NickName; "<none>" when there is no such child.
std::string VarValue(pugi::xml_node object, const char* nick)
{
    const pugi::xml_node var = object.find_child_by_attribute("Var", "NickName", nick);
    return var ? Attr(var, "Value") : "<none>";
}

// The group owns the new part, and the returned pointer stays usable as long as the group keeps
// it. Kind is the concrete class, because the record depends on the class as well as on name and
// size. Only name and size are set here; material, rotation, files and links are left to the
// caller before the record is written.
template <class Kind>
Kind* AddSized(CGuiGroup& group, const char* name, double sx, double sy, double sz)
{
    auto part = std::make_unique<Kind>();
    part->placement.ObjectName = name;
    part->placement.SizeX = sx;
    part->placement.SizeY = sy;
    part->placement.SizeZ = sz;
    return group.AddChild(std::move(part));
}

// The hole points back at its board but is not added to it. Tests that write a whole part push it
// into Holes, while the drill tests keep it apart and write it directly; in both cases the board
// must outlive it. The diameter 8 and depth 12.5 are the values the drill tests expect as "8" and
// "12.5".
std::unique_ptr<HoleRecord> MakeHole(CCabinetPart& board, const char* name, int face, double x, double y)
{
    auto hole = std::make_unique<HoleRecord>();
    hole->Name = name;
    hole->Face = face;
    hole->X = x;
    hole->Y = y;
    hole->Diameter = 8;
    hole->Depth = 12.5;
    hole->Part = &board;
    return hole;
}

// Each test starts with one composition holding one body group. Parts are added to that group or
// to further ones, since price, kind, banding and base material depend on the owner and not only
// on the part.
class PartRecordTest : public tests::support::CabinetModelTest {
protected:
    PartRecordTest()
    {
        composition.placement.Id = "001";
        body = AddGroup("柜体");
    }

    // The type text serves as the object name too. Two calls with the same text make two separate
    // groups, which the price test relies on.
    CGuiGroup* AddGroup(const char* goodsType)
    {
        CGuiGroup* group = composition.AddChild(std::make_unique<CGuiGroup>());
        group->GoodsType = goodsType;
        group->placement.ObjectName = goodsType;
        return group;
    }

    // The part's Object element, parsed back; empty when none was written.
    pugi::xml_node Record(CCabinetPart& part)
    {
        // The written document dies at the end of this call, so the result has to come from the
        // parsed copy. Writing can also change the part or its owners, for example by storing a
        // link code or a base material name, so a second Record on the same part may start from
        // other values.
        pugi::xml_document written;
        WritePartBomRecord(written.append_child("SingleGroup"), part);
        parsed.push_back(std::make_unique<ParsedXml>(written));
        // The copies are held by pointer, so their documents stay where they are when the vector
        // grows, and nodes from earlier calls remain valid until the fixture is destroyed. When no
        // Object was written, child() gives an empty node that tests false.
        return parsed.back()->document.child("SingleGroup").child("Object");
    }

    // The composition owns the groups, and through them the parts; body below is only a borrowed
    // pointer to its first group.
    CComposeGroup composition;
    CGuiGroup* body = nullptr;
    std::vector<std::unique_ptr<ParsedXml>> parsed;
};

TEST_F(PartRecordTest, SideBoardOfABody)
{
    // The rule's text is only part of the board's name "左侧板", so a special edge applies by
    // containment, not by equality. Its four digits are the banding of edges 1 to 4.
    Production().SpecialEdges = {{"侧板", "1111"}};
    CPanelPart* side = AddSized<CPanelPart>(*body, "左侧板", 18, 400, 600);
    side->material.name = "白橡";
    side->material.imagefile = "\\定制产品\\材质\\白橡.jpg";

    const pugi::xml_node object = Record(*side);
    ASSERT_TRUE(object);
    // The board has no link code, section or groove, so LinkCode, Sect and Memo are absent rather
    // than written empty.
    EXPECT_EQ(AttributeNames(object),
              (Names{"class", "Name", "NodeID", "ObjType", "Price", "CountMode", "Unit", "Count"}));
    EXPECT_EQ(Attr(object, "class"), "panel");
    EXPECT_EQ(Attr(object, "Name"), "左侧板");
    EXPECT_EQ(Attr(object, "NodeID"), std::to_string(PartNodeID(*side).v));
    EXPECT_EQ(Attr(object, "ObjType"), "矩形板");
    EXPECT_EQ(Attr(object, "Price"), "100");
    EXPECT_EQ(Attr(object, "CountMode"), "按面积计算");
    EXPECT_EQ(Attr(object, "Unit"), "平米");
    // The count is the finished area in square metres: 0.6 x 0.4 = 0.24.
    EXPECT_EQ(Attr(object, "Count"), "0.24");

    EXPECT_EQ(ChildNames(object),
              (Names{"Material", "Var", "Var", "Var", "Var", "Var", "Var", "CncCode", "LinkParts", "DrillData"}));
    const pugi::xml_node material = object.child("Material");
    // The composition's base material; without a base-material file its name stays empty.
    EXPECT_EQ(AttributeNames(material), (Names{"ColorName", "PartsNumber", "BaseName", "BaseMat"}));
    EXPECT_EQ(Attr(material, "BaseName"), "");
    EXPECT_EQ(Attr(material, "BaseMat"), composition.BaseMat);
    EXPECT_EQ(Attr(material, "ColorName"), "白橡");
    EXPECT_EQ(Attr(material, "PartsNumber"), "白橡");

    // The three lists run in parallel, in the order the Vars are written. The cut sizes follow
    // from banding "1111": each banded edge takes off 0.6, so 600 - 0.6 - 0.6 = 598.8 and 400 -
    // 0.6 - 0.6 = 398.8.
    const Names nicks{"Length", "Width", "Thickness", "EdgeSet", "kLength", "kWidth"};
    const Names values{"600", "400", "18", "1111", "598.8", "398.8"};
    const Names names{"成品长度", "成品宽度", "成品厚度", "封边设置", "开料长度", "开料宽度"};
    std::size_t i = 0;
    for (pugi::xml_node var : object.children("Var")) {
        // This has to be an ASSERT: a seventh Var would otherwise index past the expected lists.
        // Too few Vars are caught by the child names checked above.
        ASSERT_LT(i, nicks.size());
        EXPECT_EQ(AttributeNames(var), (Names{"Name", "NickName", "Value"}));
        EXPECT_EQ(Attr(var, "Name"), names[i]);
        EXPECT_EQ(Attr(var, "NickName"), nicks[i]);
        EXPECT_EQ(Attr(var, "Value"), values[i]);
        ++i;
    }
    // Without holes the CNC element only names itself; the lists are there, empty.
    EXPECT_EQ(AttributeNames(object.child("CncCode")), Names{"Name"});
    EXPECT_EQ(Attr(object.child("CncCode"), "Name"), "CNC编码");
    EXPECT_EQ(Attr(object.child("LinkParts"), "Name"), "连接件");
    EXPECT_EQ(Attr(object.child("DrillData"), "Name"), "孔位数据");
    EXPECT_FALSE(object.child("LinkParts").first_child());
}

TEST_F(PartRecordTest, NothingForInvisibleOrSizelessParts)
{
    // The size is a good one, so visibility alone must suppress the record.
    CPanelPart* hidden = AddSized<CPanelPart>(*body, "顶板", 800, 560, 18);
    hidden->visible = 0;
    EXPECT_FALSE(Record(*hidden));
    // Each row puts a different axis below 1, and one such axis is enough. The 0.9 and 0.99 show
    // that sizes are not rounded up to 1 before the check.
    const double sizes[][3] = {{0.9, 560, 800}, {800, 0.99, 18}, {800, 560, 0}};
    for (const auto& s : sizes) {
        CPanelPart* board = AddSized<CPanelPart>(*body, "顶板", s[0], s[1], s[2]);
        EXPECT_FALSE(Record(*board)) << s[0] << " " << s[1] << " " << s[2];
    }
}

TEST_F(PartRecordTest, FinishedSizesInGrainOrder)
{
    // For a horizontal board at rotate 0 the length is the y size and the width the x size; at 90
    // they swap. For the upright back the length is z. The count uses the rounded sizes and is
    // itself rounded to two decimals: 0.800 x 0.559 = 0.4472 gives "0.45".
    const struct {
        const char* name;
        double sx, sy, sz;
        double rotate;
        const char* length;
        const char* width;
        const char* thickness;
        const char* count;
    } cases[] = {
        {"层板", 800, 560, 18, 0, "560", "800", "18", "0.45"},
        {"层板", 800, 560, 18, 90, "800", "560", "18", "0.45"},   // the grain turned
        {"背板", 764, 9, 2000, 0, "2000", "764", "9", "1.53"},   // thin in y
        {"层板", 799.5, 559.4, 17.5, 0, "559", "800", "18", "0.45"},  // halves round up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(c.sx));
        CPanelPart* board = AddSized<CPanelPart>(*body, c.name, c.sx, c.sy, c.sz);
        board->material.rotate = c.rotate;
        const pugi::xml_node object = Record(*board);
        EXPECT_EQ(VarValue(object, "Length"), c.length);
        EXPECT_EQ(VarValue(object, "Width"), c.width);
        EXPECT_EQ(VarValue(object, "Thickness"), c.thickness);
        EXPECT_EQ(Attr(object, "Count"), c.count);
    }
}

TEST_F(PartRecordTest, GroovesLengthenTheBoardIntoItsNeighbours)
{
    // Each groove on an edge adds Delta - MinDis to the size across that edge. Faces 2 and 3 give
    // 10 each, so 2000 becomes 2020; face 4 gives 8 - 3 = 5, so 764 becomes 769. Face 0 is a large
    // face, so its 50 must not show up anywhere.
    CPanelPart* back = AddSized<CPanelPart>(*body, "背板", 764, 9, 2000);  // w 764, l 2000
    const struct {
        int face;
        double delta, minDis;
    } grooves[] = {{2, 12, 2}, {3, 12, 2}, {4, 8, 3}, {0, 50, 0}};  // l +20, w +5, face 0 nothing
    for (const auto& g : grooves) {
        auto link = std::make_shared<CGrooveLink>();
        link->Name = "开槽";
        link->Face = g.face;
        link->Delta = g.delta;
        link->MinDis = g.minDis;
        back->Links.push_back(link);
    }
    // A plain connector of another kind on an edge changes nothing.
    auto cam = std::make_shared<CLink>();
    // Its Face is 2, the same as the first groove's, so only the kind of link can keep it from
    // adding to the length.
    cam->Name = "三合一";
    cam->Face = 2;
    back->Links.push_back(cam);

    const pugi::xml_node object = Record(*back);
    EXPECT_EQ(VarValue(object, "Length"), "2020");
    EXPECT_EQ(VarValue(object, "Width"), "769");
    EXPECT_EQ(Attr(object, "Count"), "1.55");  // 769 x 2020
    // The search returns the first match, which is the first groove pushed, on face 2; connectors
    // are written in the order they stand in Links.
    EXPECT_EQ(object.child("LinkParts").find_child_by_attribute("Link", "Name", "开槽").attribute("Face").as_int(), 2);
}

TEST_F(PartRecordTest, DoorPanelsReachIntoTheirFrame)
{
    // An 800 x 2000 door, side bars 30 wide, bottom bar 40 high.
    const auto makeDoor = [this](auto door) {
        // The lambda is generic so that both door classes get identical sizes and frame settings,
        // and any difference in the results comes from the class alone. Every depth and pulley
        // height has its own value, so a mixed-up term shows in the expected number.
        door->placement.SizeX = 800;
        door->placement.SizeZ = 2000;
        door->AddVar("VW", "VW", "", 30);
        door->AddVar("TH", "TH", "", 40);
        door->frameSet.VbarS.cdepth = 8;
        door->frameSet.HbarB.cdepth = 5;
        door->frameSet.HbarT.cdepth = 6;
        door->frameSet.LowerPulley.LunHeight = 10;
        door->frameSet.UpperPulley.LunHeight = 12;
        return composition.AddChild(std::move(door));
    };
    CGuiGroup* sliding = makeDoor(std::make_unique<CSlidingDoor>());
    CGuiGroup* hinged = makeDoor(std::make_unique<CPivotDoor>());

    const auto addPanel = [](CGuiGroup& door, double x, double z, double sx, double sz) {
        // The panel's extent is position plus size, and that is what decides which bars it
        // reaches: 30 + 740 = 770 meets the right bar of an 800 door.
        CPanelPart* panel = AddSized<CPanelPart>(door, "门芯", sx, 5, sz);
        panel->placement.PositionX = x;
        panel->placement.PositionZ = z;
        return panel;
    };
    const auto addSideBar = [](CGuiGroup& door) {
        CVbarPart* bar = AddSized<CVbarPart>(door, "左竖框", 30, 20, 2000);
        // The bar is given a section file, unlike the bars in KindsOfParts, which are drawn from
        // their outline.
        bar->sectfile = "竖框.xml";
        return bar;
    };
    // A panel grows by the groove depth of every bar it reaches. The whole hinged panel starts at
    // 0, inside the bars' own area, and still counts as reaching them: 800 + 8 + 8 = 816 and 2000
    // + 5 + 6 = 2011. The inner sliding panel stops 1 short of each side bar and keeps 738. Pulley
    // heights come off only in the sliding door: 2000 - 10 - 12 = 1978 for its bar.
    const struct {
        const char* what;
        CCabinetPart* part;
        const char* length;
        const char* width;
    } cases[] = {
        // Touching both side bars and the bottom bar: +8 +8 wide, +5 -10 (lower pulley) long.
        {"sliding, lower panel", addPanel(*sliding, 30, 40, 740, 960), "955", "756"},
        // Touching the top: +6 - 12 (upper pulley); between the side bars it stays as wide.
        {"sliding, upper inner panel", addPanel(*sliding, 31, 1000, 738, 1000), "994", "738"},
        {"hinged, lower panel", addPanel(*hinged, 30, 40, 740, 960), "965", "756"},
        {"hinged, whole panel", addPanel(*hinged, 0, 0, 800, 2000), "2011", "816"},
        // A sliding door's side bar gives up both pulleys; the hinged one's keeps its length.
        {"sliding, side bar", addSideBar(*sliding), "1978", "30"},
        {"hinged, side bar", addSideBar(*hinged), "2000", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pugi::xml_node object = Record(*c.part);
        EXPECT_EQ(VarValue(object, "Length"), c.length);
        EXPECT_EQ(VarValue(object, "Width"), c.width);
        EXPECT_FALSE(object.attribute("Price"));  // doors are priced as doors, not by area
    }
}

TEST_F(PartRecordTest, PriceForBodiesAndSingleBoardGroups)
{
    // Both groups have the same type, so only the number of boards tells them apart.
    CGuiGroup* single = AddGroup("顶板");
    CGuiGroup* pair = AddGroup("顶板");
    CGuiGroup* drawer = AddGroup("抽屉");
    const struct {
        CGuiGroup* group;
        int boards;
        bool priced;
    } cases[] = {{body, 1, true}, {single, 1, true}, {pair, 2, false}, {drawer, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group->GoodsType + std::to_string(c.boards));
        CPanelPart* board = nullptr;
        // All the boards go in before any record is written, because the decision looks at how
        // many the group holds. The record checked is that of the last one.
        for (int i = 0; i < c.boards; ++i)
            board = AddSized<CPanelPart>(*c.group, "顶板", 800, 560, 18);
        EXPECT_EQ(static_cast<bool>(Record(*board).attribute("Price")), c.priced);
    }
}

TEST_F(PartRecordTest, KindsOfParts)
{
    // The group type alone changes the outcome for a bar: the same class and size gives "异形板" in
    // the body and "功能五金" here, though it keeps its banding and drill data.
    CGuiGroup* rail = AddGroup("衣通");
    const auto model = [this](const char* name) {
        CModelPart* part = AddSized<CModelPart>(*body, name, 100, 20, 30);
        part->modelfile = "件.3ds";
        return part;
    };
    // Panels get their type from their class, models from their name: "板" gives "异形板", and "拉手",
    // "拉篮" or "镜" give "功能五金". The type text does not decide whether board data follows; the model
    // "门板" shares "异形板" with real boards but has neither EdgeSet nor DrillData.
    const struct {
        CCabinetPart* part;
        const char* objType;
        bool board;
    } cases[] = {
        {AddSized<CPanelPart>(*body, "层板", 800, 560, 18), "矩形板", true},
        {AddSized<CArcPanelPart>(*body, "弧板", 800, 560, 18), "圆弧板", true},
        {AddSized<CCornerPanelPart>(*body, "转角板", 800, 560, 18), "异形板", true},
        {AddSized<CVbarPart>(*body, "立柱", 30, 30, 2000), "异形板", true},  // drawn from its outline
        {AddSized<CHbarPart>(*body, "横条", 800, 30, 30), "异形板", true},
        {AddSized<CHbarPart>(*rail, "挂衣杆", 800, 30, 30), "功能五金", true},
        {AddSized<CLoftPart>(*body, "顶线", 800, 30, 30), "线条", false},
        {model("门板"), "异形板", false},
        {model("拉手"), "功能五金", false},
        {model("拉篮"), "功能五金", false},
        {model("穿衣镜"), "功能五金", false},
        {model("挂钩"), "其他", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part->placement.ObjectName);
        const pugi::xml_node object = Record(*c.part);
        EXPECT_EQ(Attr(object, "ObjType"), c.objType);
        EXPECT_EQ(VarValue(object, "EdgeSet") != "<none>", c.board);
        EXPECT_EQ(static_cast<bool>(object.child("DrillData")), c.board);
    }
}

// Adds a program folder on disk for the tests whose records depend on files. Each test writes its
// files there before the record that reads them.
class PartRecordFilesTest : public PartRecordTest {
protected:
    TempProgramFolder folder;
};

TEST_F(PartRecordFilesTest, ProfileBarEndsAfterItsSizesAndTakesItsSectionCode)
{
    // The code file lies beside the section file and shares its stem, which is how the bar finds
    // it. The trailing "&" and the line end are not part of the code, so "LK-7" is expected.
    folder.WriteBytes("\\定制产品\\型材\\铝框A.xml", "<qvshapes/>");
    folder.WriteBytes("\\定制产品\\型材\\铝框A.code", "LinkCode=LK-7&\r\n");
    const struct {
        const char* ownCode;
        Names attributes;
    } cases[] = {
        // A code found later comes after Sect; one the part had keeps its place.
        {"", {"class", "Name", "NodeID", "Sect", "LinkCode", "ObjType", "Price", "CountMode", "Unit", "Count"}},
        {"OLD", {"class", "Name", "NodeID", "LinkCode", "Sect", "ObjType", "Price", "CountMode", "Unit", "Count"}},
    };
    // Each bar keeps a different starting code in the same body. The first takes its code from the
    // file with nothing to replace, the second has "OLD" overwritten in the attribute already
    // written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownCode);
        CVbarPart* bar = AddSized<CVbarPart>(*body, "立柱", 30, 30, 2000);
        bar->sectfile = "\\定制产品\\型材\\铝框A.xml";
        bar->LinkCode = c.ownCode;
        const pugi::xml_node object = Record(*bar);
        EXPECT_EQ(AttributeNames(object), c.attributes);
        EXPECT_EQ(Attr(object, "ObjType"), "型材");
        EXPECT_EQ(Attr(object, "Sect"), "铝框A");
        EXPECT_EQ(Attr(object, "LinkCode"), "LK-7");
        // Writing the record also stores the code found in the part, so a later record of the same
        // bar starts with it.
        EXPECT_EQ(bar->LinkCode, "LK-7");
        // A bar with a section stops after the three finished sizes: no banding, cut sizes, CNC
        // codes, connectors or drill data.
        EXPECT_EQ(ChildNames(object), (Names{"Material", "Var", "Var", "Var"}));
    }
}

TEST_F(PartRecordFilesTest, ModelsNamedAsHandlesTakeTheirFileName)
{
    // The model gets its full path on disk, whereas the section above is given by its path inside
    // the program folder; both forms must lead to the code file beside them.
    const std::string file = folder.OnDisk("\\定制产品\\模型\\把手B.3ds").string();
    folder.WriteBytes("\\定制产品\\模型\\把手B.3ds", "x");
    folder.WriteBytes("\\定制产品\\模型\\把手B.code", "LinkCode=H2\r\n");
    // Having "拉手" anywhere in the name swaps the written name for the file's stem. The link code
    // does not depend on that: "挂钩" keeps its own name and still gets "H2".
    const struct {
        const char* name;
        const char* written;
        const char* objType;
    } cases[] = {
        {"拉手", "把手B", "功能五金"},
        {"门板拉手", "把手B", "异形板"},  // "板" decides the kind, the name still follows the file
        {"挂钩", "挂钩", "其他"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CModelPart* model = AddSized<CModelPart>(*body, c.name, 100, 20, 30);
        model->modelfile = file;
        const pugi::xml_node object = Record(*model);
        EXPECT_EQ(Attr(object, "Name"), c.written);
        EXPECT_EQ(Attr(object, "ObjType"), c.objType);
        EXPECT_EQ(Attr(object, "LinkCode"), "H2");
        // Models write no Sect, so a code found in the file comes straight after class, Name and
        // NodeID.
        EXPECT_EQ(AttributeNames(object)[3], "LinkCode");
    }
    // No code file: the part keeps its code.
    CModelPart* plain = AddSized<CModelPart>(*body, "拉手", 100, 20, 30);
    plain->modelfile = folder.OnDisk("\\定制产品\\模型\\无码.3ds").string();
    plain->LinkCode = "OWN";
    EXPECT_EQ(Attr(Record(*plain), "LinkCode"), "OWN");
    EXPECT_EQ(plain->LinkCode, "OWN");
}

TEST_F(PartRecordFilesTest, BaseMaterialFromTheNearestOwnerNamedFromTheFile)
{
    // The file is stored as GBK while the expected names are literals in this source, so the
    // lookup has to convert them on reading.
    folder.WriteGbkText("\\定制产品\\基材种类.xml",
                        "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<BaseMat><MatType code=\"J1\" name=\"颗粒板\"/>"
                        "<MatType code=\"J2\" name=\"多层板\"/></BaseMat>");
    // The two base materials sit at different levels: J2 on the group and J1 on the composition.
    // The body has none, so its boards fall through to the composition, while the drawer's board
    // stops at its group.
    CGuiGroup* drawer = AddGroup("抽屉");
    drawer->BaseMat = "J2";
    composition.BaseMat = "J1";
    CPanelPart* own = AddSized<CPanelPart>(*body, "层板", 800, 560, 18);
    // X9 is not in the file, yet the name is written as given: a name already present is not
    // looked up again.
    own->BaseMat = "X9";
    own->BaseName = "自带";
    CPanelPart* fromComposition = AddSized<CPanelPart>(*body, "层板", 800, 560, 18);
    CPanelPart* fromGroup = AddSized<CPanelPart>(*drawer, "抽底", 800, 560, 5);

    const struct {
        CCabinetPart* part;
        const char* baseName;
        const char* baseMat;
    } cases[] = {{own, "自带", "X9"}, {fromComposition, "颗粒板", "J1"}, {fromGroup, "多层板", "J2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseMat);
        const pugi::xml_node material = Record(*c.part).child("Material");
        EXPECT_EQ(AttributeNames(material), (Names{"ColorName", "PartsNumber", "BaseName", "BaseMat"}));
        EXPECT_EQ(Attr(material, "BaseName"), c.baseName);
        EXPECT_EQ(Attr(material, "BaseMat"), c.baseMat);
    }
    // The names looked up stay with their owners, not with the boards.
    EXPECT_EQ(composition.BaseName, "颗粒板");
    EXPECT_EQ(drawer->BaseName, "多层板");
    EXPECT_EQ(fromComposition->BaseName, "");

    // A code the file does not know still writes its empty name.
    composition.BaseName.clear();
    // The name stored for J1 had to be cleared first. A present name is written as it stands, as
    // the first case shows, and would hide that J7 is unknown.
    composition.BaseMat = "J7";
    const pugi::xml_node unknown = Record(*fromComposition).child("Material");
    EXPECT_EQ(Attr(unknown, "BaseMat"), "J7");
    ASSERT_TRUE(unknown.attribute("BaseName"));
    EXPECT_EQ(Attr(unknown, "BaseName"), "");

    // No owner names one: neither attribute.
    composition.BaseMat.clear();
    // With no code at any level the attributes disappear, unlike the unknown code above, which
    // keeps both.
    EXPECT_EQ(AttributeNames(Record(*fromComposition).child("Material")), (Names{"ColorName", "PartsNumber"}));
}

TEST_F(PartRecordTest, EdgeCodesAndCutSizesUnderTheSettings)
{
    CGuiGroup* drawer = AddGroup("抽屉");
    CGuiGroup* door = AddGroup("掩门");
    // Edges 2 and 4 shorten the length, 1 and 3 the width; by default a thin edge (1) takes 0.6
    // and a thick one (2) takes 1. For "2111" that is 600 - 0.6 - 0.6 = 598.8 and 400 - 1 - 0.6 =
    // 398.4. The drawer and door rules replace the special edge entirely, each in its own group
    // type. The same-edge rule turns 0 into 1 only when some edge is banded, so it leaves the
    // drawer rule's "0000" alone.
    const struct {
        const char* what;
        CGuiGroup* group;
        const char* special;  // the board's banding, from a special edge
        double thickness;
        int careDoor, careDrawer, sameEdge;
        const char* codes;
        const char* cutLength;  // of 600
        const char* cutWidth;   // of 400
    } cases[] = {
        {"drawer bottom", drawer, "1111", 5, 0, 1, 0, "0000", "600", "400"},
        {"drawer side", drawer, "2200", 18, 0, 1, 0, "1111", "598.8", "398.8"},
        {"drawer rule off", drawer, "2200", 18, 0, 0, 0, "2200", "599", "399"},
        {"drawer rule elsewhere", body, "2200", 18, 0, 1, 0, "2200", "599", "399"},
        {"door thick all round", door, "1010", 18, 1, 0, 0, "2222", "598", "398"},
        {"door rule in a body", body, "1010", 18, 1, 0, 0, "1010", "600", "398.8"},
        {"same edge fills", body, "2000", 18, 0, 0, 1, "2111", "598.8", "398.4"},
        {"same edge on none", body, "0000", 18, 0, 0, 1, "0000", "600", "400"},
        {"drawer rule before same edge", drawer, "2222", 5, 0, 1, 1, "0000", "600", "400"},
        // Edges a short special edge leaves out are unbanded, and cut as such.
        {"short special edge", body, "12", 18, 0, 0, 0, "1200", "599", "399.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are shared by all rows, so they go back to their defaults first; a rule
        // switched on by one row would otherwise reach the next.
        Production() = {};
        Production().SpecialEdges = {{"侧", c.special}};
        Production().CareDoor = c.careDoor;
        Production().CareDrawer = c.careDrawer;
        Production().SameEdge = c.sameEdge;
        // The thickness is the x size, which makes this a side board with length 600 and width 400
        // in every row. The drawer rule reads it: 5 gives a board without banding, 18 one with
        // thin banding all round.
        CPanelPart* side = AddSized<CPanelPart>(*c.group, "侧板", c.thickness, 400, 600);
        const pugi::xml_node object = Record(*side);
        EXPECT_EQ(VarValue(object, "EdgeSet"), c.codes);
        EXPECT_EQ(VarValue(object, "kLength"), c.cutLength);
        EXPECT_EQ(VarValue(object, "kWidth"), c.cutWidth);
    }
}

TEST_F(PartRecordTest, EdgeCodeTextsAndThicknessesComeFromTheSettings)
{
    Production().SpecialEdges = {{"侧", "21030"}};  // a fifth edge and an unknown kind
    Production().NoEdgeCode = "N";
    Production().ThinEdgeCode = "T";
    Production().ThickEdgeCode = "K";
    Production().ThinEdgeThickness = 0.5;
    Production().ThickEdgeThickness = 2;
    const pugi::xml_node object = Record(*AddSized<CPanelPart>(*body, "侧板", 18, 400, 600));
    // The digits 2, 1, 0, 3, 0 become K, T, N, nothing and N. The text is built from all five
    // digits, so its fourth letter belongs to the fifth edge, not the fourth.
    EXPECT_EQ(VarValue(object, "EdgeSet"), "KTNN");  // 3 writes nothing
    EXPECT_EQ(VarValue(object, "kLength"), "599.5");  // edges 2 and 4: thin, none
    EXPECT_EQ(VarValue(object, "kWidth"), "398");     // edges 1 and 3: thick, none
}

TEST_F(PartRecordTest, CncCodesNameTheDrilledFaces)
{
    // A hole on face 1 brings Code2. Code1 is written for holes on face 0 and also when only edges
    // are drilled; it is left out only in the row where every hole is on face 1.
    const struct {
        std::vector<int> faces;
        const char* code1;
        const char* code2;
    } cases[] = {
        {{0, 2}, "001-10014", nullptr},
        {{1}, nullptr, "001-20011"},
        {{1, 0}, "001-10014", "001-20011"},
        {{3, 4}, "001-10014", nullptr},  // edge holes only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faces.front());
        CPanelPart* board = AddSized<CPanelPart>(*body, "层板", 800, 560, 18);
        board->placement.Id = "001";
        for (const int face : c.faces)
            board->Holes.push_back(MakeHole(*board, "活层孔", face, 100, 37));
        const pugi::xml_node cnc = Record(*board).child("CncCode");
        EXPECT_EQ(Attr(cnc, "Code1"), c.code1 ? c.code1 : "");
        // Attr turns an absent code into an empty text, so the presence is checked on its own: a
        // code that does not apply must not be written at all.
        EXPECT_EQ(static_cast<bool>(cnc.attribute("Code1")), c.code1 != nullptr);
        EXPECT_EQ(Attr(cnc, "Code2"), c.code2 ? c.code2 : "");
        EXPECT_EQ(static_cast<bool>(cnc.attribute("Code2")), c.code2 != nullptr);
    }
}

TEST_F(PartRecordTest, ConnectorsInOrderThenGluedPairs)
{
    // The fields are given by position: the kind's name, then what is written as Number, Specs and
    // Brand. Connectors find their entry by name.
    Production().LinkTypes = {{"三合一", "N-1", "15x14", "海蒂诗"}};
    CPanelPart* board = AddSized<CPanelPart>(*body, "层板", 800, 560, 18);
    // The link is shared with the board's list and points back at the board. Order matters, since
    // the connectors are expected in the order they are added here.
    const auto addLink = [board](const char* name, int face, int faceSide, double x, double y) {
        auto link = std::make_shared<CLink>();
        link->Name = name;
        link->Face = face;
        link->FaceSide = faceSide;
        link->X = x;
        link->Y = y;
        link->Part = board;
        board->Links.push_back(link);
    };
    addLink("三合一", 2, 1, 37, 9);
    addLink("木榫", 0, 1, 100.126, 280);
    // A pair of inserts facing each other at the same rounded point, and a lone one.
    board->Holes.push_back(MakeHole(*board, "胶粒孔", 0, 50.2, 30));
    // This insert has no partner on the opposite face, so it must add nothing to the count. The
    // other two both round to (50, 30), one on face 0 and one on face 1, and make one pair.
    board->Holes.push_back(MakeHole(*board, "胶粒孔", 0, 400, 30));
    board->Holes.push_back(MakeHole(*board, "胶粒孔", 1, 49.8, 30.4));

    const pugi::xml_node links = Record(*board).child("LinkParts");
    std::vector<pugi::xml_node> written(links.children().begin(), links.children().end());
    // Stops the test before the indexing below when the number of elements is off.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(AttributeNames(written[0]), (Names{"Name", "Face", "FaceSide", "Brand", "Number", "Specs", "X", "Y"}));
    EXPECT_EQ(Attr(written[0], "Brand"), "海蒂诗");
    EXPECT_EQ(Attr(written[0], "Number"), "N-1");
    EXPECT_EQ(Attr(written[0], "Specs"), "15x14");
    EXPECT_EQ(Attr(written[0], "FaceSide"), "1");
    EXPECT_EQ(Attr(written[0], "X"), "37.00");
    EXPECT_EQ(Attr(written[0], "Y"), "9.00");
    // A large face takes no FaceSide; a kind the settings do not know has no production data.
    EXPECT_EQ(AttributeNames(written[1]), (Names{"Name", "Face", "X", "Y"}));
    EXPECT_EQ(Attr(written[1], "X"), "100.13");
    EXPECT_EQ(AttributeNames(written[2]), (Names{"Name", "Count"}));
    EXPECT_EQ(Attr(written[2], "Name"), "双头连接");
    // Pairs are gathered into one element with a count, not written one by one, and come after the
    // connectors.
    EXPECT_EQ(Attr(written[2], "Count"), "1");
}

TEST_F(PartRecordTest, GrooveMemos)
{
    // Stands for a groove as the memo needs it: y is its centre line, xa and xe are its ends along
    // the board. X stays 0, since the memo is worked out from the ends.
    const auto groove = [](CCabinetPart& board, double y, double width, double offset, double length, double xa,
                           double xe) {
        auto hole = MakeHole(board, "开槽", 0, 0, y);
        hole->Diameter = width;
        hole->KindOffset = offset;
        hole->Length = length;
        hole->XA = xa;
        hole->XE = xe;
        board.Holes.push_back(std::move(hole));
    };
    // The inset is the groove's near side less the offset: 30.5 - 4.5 - 0.25 = 25.75. A length
    // that rounds to the board's, such as 1999.6 on 2000, is a through groove. Otherwise the far
    // gap is the board's length less xe, 2000 - 1600 = 400, with two decimals, and the near gap is
    // xa as it stands. A shelf names the gaps right and left, and a back panel leaves them out.
    const struct {
        const char* what;
        double sx, sy, sz;  // b1 is 2000 for the side board and 800 for the shelf
        double y, width, offset, length, xa, xe;
        const char* memo;
    } cases[] = {
        {"side, through", 18, 560, 2000, 20, 10, 0, 1999.6, 0, 2000, "内进15.00K 通槽"},
        {"side, stopped", 18, 560, 2000, 30.5, 9, 0.25, 1500, 100.5, 1600, "内进25.75K 上留400.00 下留100.5"},
        {"shelf, stopped", 800, 560, 18, 20, 10, 0, 700, 40, 740, "内进15.00K 右留60.00 左留40"},
        {"back panel, stopped", 764, 9, 2000, 20, 10, 0, 700, 40, 740, "内进15.00K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPanelPart* board = AddSized<CPanelPart>(*body, "板", c.sx, c.sy, c.sz);
        groove(*board, c.y, c.width, c.offset, c.length, c.xa, c.xe);
        const pugi::xml_node object = Record(*board);
        EXPECT_EQ(Attr(object, "Memo"), c.memo);
        // Memo depends on the holes and is added once the other attributes are in place, so it
        // comes last.
        EXPECT_EQ(AttributeNames(object).back(), "Memo");
    }

    // Two grooves: the memo is the second one's alone.
    CPanelPart* side = AddSized<CPanelPart>(*body, "侧板", 18, 560, 2000);
    groove(*side, 20, 10, 0, 2000, 0, 2000);
    // An ordinary hole between the grooves must neither clear the memo nor be skipped in the drill
    // data.
    side->Holes.push_back(MakeHole(*side, "活层孔", 0, 300, 37));
    groove(*side, 40, 10, 0, 1000, 500, 1500);
    const pugi::xml_node object = Record(*side);
    // Worked from the second groove: 40 - 5 = 35 in, 2000 - 1500 = 500 above and 500 below. The
    // first one's through groove leaves no trace in the text.
    EXPECT_EQ(Attr(object, "Memo"), "内进35.00K 上留500.00 下留500");
    EXPECT_EQ(ChildNames(object.child("DrillData")), (Names{"Drill", "Drill", "Drill"}));
    EXPECT_FALSE(Record(*AddSized<CPanelPart>(*body, "侧板", 18, 560, 2000)).attribute("Memo"));
}

// ---- Drill elements and the turn for the grain.

class DrillElementTest : public tests::support::CabinetModelTest {
protected:
    // Writes one hole without a whole part record around it. The parsed copy is kept in the
    // fixture for the same reason as in PartRecordTest: the returned node points into it.
    pugi::xml_node Write(const HoleRecord& hole)
    {
        pugi::xml_document written;
        WriteDrillElement(written.append_child("DrillData"), hole);
        parsed.push_back(std::make_unique<ParsedXml>(written));
        return parsed.back()->document.child("DrillData").child("Drill");
    }

    std::vector<std::unique_ptr<ParsedXml>> parsed;
};

TEST_F(DrillElementTest, PointOnTheBoardByFace)
{
    // A side board, grain (400.4, 600.6, 18): edge points at the far sizes are cut sizes.
    CPanelPart side;
    // A side board at rotate 0 is not turned, so faces and coordinates come out as given. The far
    // edges land on rounded sizes: 600.6 gives "601.00" on face 3 and 400.4 gives "400.00" on face
    // 5.
    side.placement.SizeX = 18;
    side.placement.SizeY = 400.4;
    side.placement.SizeZ = 600.6;
    auto link = std::make_shared<CLink>();
    link->FaceSide = 1;
    // On the large faces the point is (x, y), with the thickness 18 on face 0 and 0 on face 1. On
    // an edge, x runs along the edge and y through the thickness: faces 2 and 3 fix the first
    // coordinate, faces 4 and 5 the second.
    const struct {
        int face;
        double x, y;
        const char* xa;
        const char* ya;
        const char* za;
    } cases[] = {
        {0, 100, 37, "100.00", "37.00", "18.00"},
        {1, 100, 37, "100.00", "37.00", "0.00"},
        {2, 100, 9, "0.00", "100.00", "9.00"},
        {3, 100, 9, "601.00", "100.00", "9.00"},
        {4, 100, 9, "100.00", "0.00", "9.00"},
        {5, 100, 9, "100.00", "400.00", "9.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        std::unique_ptr<HoleRecord> hole = MakeHole(side, "连杆水平孔", c.face, c.x, c.y);
        // The hole does not keep its connector alive; link has to stay in scope while the holes
        // are written.
        hole->Link = link;
        const pugi::xml_node drill = Write(*hole);
        const Names edge{"Name", "Diam", "Depth", "Face", "FaceSide", "X", "Y", "XA", "YA", "ZA"};
        const Names large{"Name", "Diam", "Depth", "Face", "X", "Y", "XA", "YA", "ZA"};
        // Large faces drop FaceSide even though the connector has one set.
        EXPECT_EQ(AttributeNames(drill), c.face > 1 ? edge : large);
        EXPECT_EQ(Attr(drill, "Diam"), "8");
        EXPECT_EQ(Attr(drill, "Depth"), "12.5");
        EXPECT_EQ(drill.attribute("Face").as_int(), c.face);
        EXPECT_EQ(Attr(drill, "XA"), c.xa);
        EXPECT_EQ(Attr(drill, "YA"), c.ya);
        EXPECT_EQ(Attr(drill, "ZA"), c.za);
        if (c.face > 1) {
            EXPECT_EQ(Attr(drill, "FaceSide"), "1");
        }
    }
    // The connector gone: the hole still writes, as on face side 0.
    std::unique_ptr<HoleRecord> orphan = MakeHole(side, "连杆水平孔", 2, 100, 9);
    {
        // The inner block ends the connector's only ownership before the hole is written, which
        // leaves the hole with an expired link.
        auto gone = std::make_shared<CLink>();
        gone->FaceSide = 1;
        orphan->Link = gone;
    }
    EXPECT_EQ(Attr(Write(*orphan), "FaceSide"), "0");
}

TEST_F(DrillElementTest, GrooveWritesItsEnds)
{
    CPanelPart side;
    side.placement.SizeX = 18;
    side.placement.SizeY = 560;
    side.placement.SizeZ = 2000;
    std::unique_ptr<HoleRecord> groove = MakeHole(side, "开槽", 1, 1000, 20);
    groove->Diameter = 10;
    // Just short of the full length, to show that the text is rounded to two decimals: "2000.00".
    groove->Length = 1999.996;
    groove->XA = 0;
    groove->YA = 20;
    groove->XE = 2000;
    groove->YE = 20;
    const pugi::xml_node drill = Write(*groove);
    // A groove has the end point XE, YE in place of the depth coordinate ZA, and its start is
    // taken from the record rather than worked out from the face.
    EXPECT_EQ(AttributeNames(drill), (Names{"Name", "Diam", "Depth", "Face", "X", "Y", "Length", "XA", "YA", "XE", "YE"}));
    EXPECT_EQ(Attr(drill, "Length"), "2000.00");
    EXPECT_EQ(Attr(drill, "XE"), "2000.00");
    EXPECT_EQ(Attr(drill, "YA"), "20.00");
}

TEST_F(DrillElementTest, WhichBoardsTurnTheirHoles)
{
    // The thin axis selects the rule. Thin in z turns at rotate 0 and not at 90; thin in x or y
    // does the opposite. Other angles, such as 45 on a side board, leave the holes alone.
    const struct {
        double sx, sy, sz;
        double rotate;
        bool turned;
    } cases[] = {
        {800, 560, 18, 0, true},    // horizontal, grain along x
        {800, 560, 18, 90, false},
        {800, 18, 2000, 90, true},  // front board, grain turned
        {800, 18, 2000, 0, false},
        {18, 560, 2000, 90, true},  // side board
        {18, 560, 2000, 0, false},
        {18, 560, 2000, 45, false},
        {300, 300, 300, 0, false},  // no thin axis
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sx) + "/" + std::to_string(c.rotate));
        CPanelPart board;
        board.placement.SizeX = c.sx;
        board.placement.SizeY = c.sy;
        board.placement.SizeZ = c.sz;
        board.material.rotate = c.rotate;
        EXPECT_EQ(IsRotatedForGrain(*MakeHole(board, "活层孔", 0, 1, 2)), c.turned);
    }
    // A hole without a board has no grain to follow, so the null board must be accepted.
    EXPECT_FALSE(IsRotatedForGrain(HoleRecord{}));  // no board
}

TEST_F(DrillElementTest, TurnedHolesMoveRoundTheBoard)
{
    CPanelPart shelf;  // horizontal, rotate 0: turned; a = 800 (800.4 rounded)
    shelf.placement.SizeX = 800.4;
    shelf.placement.SizeY = 560;
    shelf.placement.SizeZ = 18;
    // The edges go round 2 to 5 to 3 to 4 and back to 2. Two of the steps also reverse the run
    // along the edge: on face 5, 800 - 100 = 700. A point on a large face keeps its face and goes
    // from (x, y) to (y, 800 - x), so (100, 37) becomes (37, 700).
    const struct {
        int face;
        double x, y;
        int turnedFace;
        double turnedX, turnedY;
    } cases[] = {
        {2, 100, 9, 5, 100, 9},
        {5, 100, 9, 3, 700, 9},
        {3, 100, 9, 4, 100, 9},
        {4, 100, 9, 2, 700, 9},
        {0, 100, 37, 0, 37, 700},
        {1, 100, 37, 1, 37, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const std::unique_ptr<HoleRecord> hole = MakeHole(shelf, "木榫水平孔", c.face, c.x, c.y);
        // The turn works on a copy. Changing the hole itself would turn it again at the next
        // write.
        const HoleRecord turned = RotateForGrain(*hole);
        EXPECT_EQ(turned.Face, c.turnedFace);
        EXPECT_DOUBLE_EQ(turned.X, c.turnedX);
        EXPECT_DOUBLE_EQ(turned.Y, c.turnedY);
        EXPECT_EQ(hole->Face, c.face);  // the record keeps its own position
        EXPECT_DOUBLE_EQ(hole->X, c.x);

        // Writing does the turn itself, so it is handed the unturned hole.
        const pugi::xml_node drill = Write(*hole);
        EXPECT_EQ(drill.attribute("Face").as_int(), c.turnedFace);
        EXPECT_DOUBLE_EQ(drill.attribute("X").as_double(), c.turnedX);
    }

    std::unique_ptr<HoleRecord> groove = MakeHole(shelf, "开槽", 0, 400, 20);
    groove->XA = 10;
    groove->YA = 20;
    groove->XE = 790;
    groove->YE = 20;
    groove->Width = 10;
    groove->Length = 780;
    // Both ends go through the same turn as the centre: (10, 20) becomes (20, 790) and (790, 20)
    // becomes (20, 10). They are not swapped afterwards, so the start now has the larger y. Width
    // and length are measures of the groove itself and stay as they are.
    const HoleRecord turned = RotateForGrain(*groove);
    EXPECT_EQ(turned.Face, 0);
    EXPECT_DOUBLE_EQ(turned.X, 20);
    EXPECT_DOUBLE_EQ(turned.Y, 400);
    EXPECT_DOUBLE_EQ(turned.XA, 20);
    EXPECT_DOUBLE_EQ(turned.YA, 790);
    EXPECT_DOUBLE_EQ(turned.XE, 20);
    EXPECT_DOUBLE_EQ(turned.YE, 10);
    EXPECT_DOUBLE_EQ(turned.Width, 10);
    EXPECT_DOUBLE_EQ(turned.Length, 780);
}

}  // namespace
}  // namespace lib3d
