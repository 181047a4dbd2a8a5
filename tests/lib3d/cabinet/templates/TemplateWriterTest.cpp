// Cabinets written as template XML hold what the loader needs to rebuild them, in a fixed
// order and under fixed conditions; a saved cabinet loads back equal but for the documented
// losses, and a failed save leaves the old file.
#include "lib3d/cabinet/parts/BarFields.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Replace.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// Raw format adds no indentation or line breaks, so the result can be compared as compact text and
// searched for attributes.
std::string Serialise(const pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Ids are given out at run time, so expected texts cannot hold them as literals and splice them in
// through this helper.
std::string Id(CCabinetPart& part)
{
    return std::to_string(PartNodeID(part).v);
}

TEST(TemplateWriterTest, SaveXmlWritesTheWholeCabinetFile)
{
    TempProgramFolder folder;
    tests::support::FakeCabinetScene scene;  // gives the parts their ids
    CDrawerUnit drawer;
    scene.Adopt(drawer);
    drawer.placement.ObjectName = "抽屉";
    drawer.CoverUp = 1;
    drawer.Rail.code1 = "R1";
    // The order is nickname, name, formula, value, minimum, maximum, choices and type. The file
    // has Max before Min, and SaveXml writes neither the choices nor the type.
    drawer.variables.push_back({"W", "宽", "", 450, "300", "900", "450|600", "1"});
    drawer.material.imagefile = "oak.jpg";
    // Set to show what is left out: the group's Material element has no touming attribute, whereas
    // the Material of a part has one.
    drawer.material.touming = 0.5;
    CPanelPart* front = drawer.AddPanel(450, 18, 200, 0, 0, 0);
    front->placement.ObjectName = "面板";
    // A formula takes the place of the number in the Var, so size_x is written as "W" while the
    // `width` attribute still says 450. Sizes without a formula are written as their number.
    front->fsx = "W";
    front->AlignX = -1;
    // Only an alignment of -1 is written for a part. AlignX=-1 appears in the expected text, and
    // this 1 leaves no AlignZ attribute at all.
    front->AlignZ = 1;
    front->visible = 0;
    // The drawer takes ownership; `handle` stays usable for as long as the drawer lives.
    CModelPart* handle = drawer.AddChild(std::make_unique<CModelPart>());
    handle->placement.ObjectName = "拉手";
    // A rotation is written twice, as az="90" and as a Var named angle. The panel, which is not
    // rotated, has az="0" and no such Var.
    handle->placement.RotationZ = 90;
    handle->modelfile = "h.3ds";
    handle->LinkCode = "H";

    const std::string path = platform::fs::ProgramPath("\\d.xml");
    ASSERT_TRUE(SaveXml(drawer, path));
    const std::optional<std::string> bytes = platform::fs::ReadFile(path);
    ASSERT_TRUE(bytes);
    // Compared byte for byte: CRLF line ends, tabs, attribute order and the space before "/>" are
    // all part of the format. The model's height of 2800, its shape 矩形 and keepmat="1" are not set
    // by the test but are what a new model part has.
    const std::string expected =
        "<SingleGroup Name=\"抽屉\" GoodsType=\"抽屉\" AlignX=\"1\" AlignY=\"0\" AlignZ=\"0\" MoveType=\"0\" "
        "AutoRot=\"0\" BaseMat=\"\" LinkCode=\"\" CoverUp=\"1\" CoverDown=\"0\" CoverLeft=\"0\" CoverRight=\"0\" "
        "TrackType=\"1\" TrackWidth=\"13.5\" TrackLength=\"400\" TrackCode1=\"R1\" TrackCode2=\"\">\r\n"
        "\t<VarList Name=\"参数列表\">\r\n"
        "\t\t<Var Name=\"宽\" NickName=\"W\" Value=\"450\" Max=\"900\" Min=\"300\" Exp=\"\" />\r\n"
        "\t</VarList>\r\n"
        "\t<Material name=\"\" imagefile=\"oak.jpg\" width=\"600\" height=\"600\" rotate=\"0\" matid=\"\" "
        "reflect=\"0\" shininess=\"10\" bumpy=\"0\" color=\"\" />\r\n"
        "\t<ObjectList Name=\"物体列表\">\r\n"
        "\t\t<Object class=\"panel\" Name=\"面板\" NodeID=\"" + Id(*front) + "\" AlignX=\"-1\" width=\"450\" "
        "depth=\"18\" height=\"200\" visible=\"0\" x=\"0\" y=\"0\" z=\"0\" ax=\"0\" ay=\"0\" az=\"0\" keepmat=\"0\">\r\n"
        "\t\t\t<Material name=\"\" imagefile=\"\" width=\"600\" height=\"600\" rotate=\"0\" matid=\"\" reflect=\"0\" "
        "shininess=\"10\" bumpy=\"0\" touming=\"0\" color=\"\" sortname=\"\">\r\n"
        "\t\t\t\t<matdata></matdata>\r\n"
        "\t\t\t</Material>\r\n"
        "\t\t\t<Var Name=\"pos_x\" Value=\"0\" />\r\n"
        "\t\t\t<Var Name=\"pos_y\" Value=\"0\" />\r\n"
        "\t\t\t<Var Name=\"pos_z\" Value=\"0\" />\r\n"
        "\t\t\t<Var Name=\"size_x\" Value=\"W\" />\r\n"
        "\t\t\t<Var Name=\"size_y\" Value=\"18\" />\r\n"
        "\t\t\t<Var Name=\"size_z\" Value=\"200\" />\r\n"
        "\t\t</Object>\r\n"
        "\t\t<Object class=\"model\" Name=\"拉手\" LinkCode=\"H\" NodeID=\"" + Id(*handle) + "\" width=\"0\" "
        "depth=\"0\" height=\"2800\" x=\"0\" y=\"0\" z=\"0\" modelfile=\"h.3ds\" shape=\"矩形\" Flip=\"0\" ax=\"0\" "
        "ay=\"0\" az=\"90\" keepmat=\"1\">\r\n"
        "\t\t\t<Material name=\"\" imagefile=\"\" width=\"600\" height=\"600\" rotate=\"0\" matid=\"\" reflect=\"0\" "
        "shininess=\"10\" bumpy=\"0\" touming=\"0\" color=\"\" sortname=\"\">\r\n"
        "\t\t\t\t<matdata></matdata>\r\n"
        "\t\t\t</Material>\r\n"
        "\t\t\t<Var Name=\"pos_x\" Value=\"0\" />\r\n"
        "\t\t\t<Var Name=\"pos_y\" Value=\"0\" />\r\n"
        "\t\t\t<Var Name=\"pos_z\" Value=\"0\" />\r\n"
        "\t\t\t<Var Name=\"size_x\" Value=\"0\" />\r\n"
        "\t\t\t<Var Name=\"size_y\" Value=\"0\" />\r\n"
        "\t\t\t<Var Name=\"size_z\" Value=\"2800\" />\r\n"
        "\t\t\t<Var Name=\"angle\" Value=\"90\" />\r\n"
        "\t\t</Object>\r\n"
        "\t</ObjectList>\r\n"
        "</SingleGroup>\r\n";
    EXPECT_EQ(*bytes, expected);

    // Without variables, parts or an image: empty lists and no group material.
    CGuiGroup empty;
    empty.GoodsType = "柜体";
    // Saved over the longer drawer file, so the exact comparison also shows that nothing of the
    // old content remains behind the new.
    ASSERT_TRUE(SaveXml(empty, path));
    EXPECT_EQ(*platform::fs::ReadFile(path),
              "<SingleGroup Name=\"\" GoodsType=\"柜体\" AlignX=\"1\" AlignY=\"0\" AlignZ=\"0\" MoveType=\"0\" "
              "AutoRot=\"0\" BaseMat=\"\" LinkCode=\"\">\r\n"
              "\t<VarList Name=\"参数列表\" />\r\n"
              "\t<ObjectList Name=\"物体列表\" />\r\n"
              "</SingleGroup>\r\n");

    // A folder that does not exist: false, and an existing file stays as it was.
    EXPECT_FALSE(SaveXml(empty, platform::fs::ProgramPath("\\none\\d.xml")));
    folder.MakeFolder("\\ro");
    folder.WriteBytes("\\ro\\d.xml", "old");
    // Without write permission on the folder no file can be created or replaced in it, which makes
    // the save fail while the old file remains readable.
    std::filesystem::permissions(folder.OnDisk("\\ro"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
    // Some accounts, such as root, may write in spite of the permissions. The failure cannot be
    // provoked there, so the check is left out.
    if (!platform::fs::CanWriteFile(platform::fs::ProgramPath("\\ro\\d.xml"))) {
        EXPECT_FALSE(SaveXml(empty, platform::fs::ProgramPath("\\ro\\d.xml")));
        EXPECT_EQ(*platform::fs::ReadFile(platform::fs::ProgramPath("\\ro\\d.xml")), "old");
    }
    // Given back so that the temporary folder can be cleaned up afterwards.
    std::filesystem::permissions(folder.OnDisk("\\ro"), std::filesystem::perms::owner_all);
}

TEST(TemplateWriterTest, GroupElementAndClassAttributes)
{
    CWineRack rack;
    rack.placement.ObjectName = "酒格";
    rack.TempleName = "酒格架1";
    rack.placement.SpareText = "说明";
    rack.RotationX = 1;
    rack.placement.RotationZ = 90;
    rack.variables.push_back({"W", "宽", "", 600, "", "", "a|b", "2"});
    CHbarPart* hbar = rack.AddChild(std::make_unique<CHbarPart>());
    hbar->sectfile = "h.xml";
    hbar->Offset = 2.5;
    // Fills the shape from text; the writer has to give back the same text, including the formula
    // W in the second point.
    ParseShapeText("0,0,0,,,;10,0,0,W,,", hbar->shapedata);
    CVbarPart* vbar = rack.AddChild(std::make_unique<CVbarPart>());
    // Offsets are written as whole numbers with halves rounded upwards: 2.5 becomes 3, but -2.5
    // becomes -2 and not -3. The 12.6 of the next bar becomes 13.
    vbar->Offset = -2.5;
    CDbarPart* dbar = rack.AddChild(std::make_unique<CDbarPart>());
    dbar->Offset = 12.6;
    CCornerPanelPart* corner = rack.AddChild(std::make_unique<CCornerPanelPart>());
    corner->Side = "left";
    // With a formula, cwidth is written as "W-18" instead of the number. The depth has no formula
    // and is written as 200.
    corner->cwidthExp = "W-18";
    CLArcPanelPart* larc = rack.AddChild(std::make_unique<CLArcPanelPart>());
    larc->lx = 300;
    // Unlike the corner panel, this class writes the number: the file gets lx=300 and the formula
    // is not saved.
    larc->lxExp = "W/2";
    CLoftFramePart* frame = rack.AddChild(std::make_unique<CLoftFramePart>());
    frame->ClosePath = false;
    // A nested group is written as an Object too, but it has no class attributes, hence the empty
    // last line in the expected list.
    CGuiGroup* nested = rack.AddChild(std::make_unique<CGuiGroup>());

    pugi::xml_document document;
    // Writes the element into a document instead of a file, and with another set of attributes
    // than SaveXml: template name, rotations, description and the choices and type of variables
    // are included, base material and link code are not.
    WriteSingleGroupElement(document, rack);
    std::string text = Serialise(document);
    // The parts' materials and formulas are pinned above; here the class attributes count.
    for (CCabinetPart* part : {static_cast<CCabinetPart*>(hbar), static_cast<CCabinetPart*>(vbar),
                               static_cast<CCabinetPart*>(dbar), static_cast<CCabinetPart*>(corner),
                               static_cast<CCabinetPart*>(larc), static_cast<CCabinetPart*>(frame),
                               static_cast<CCabinetPart*>(nested)})
        text = platform::text::ReplaceAll(text, " NodeID=\"" + Id(*part) + "\"", "");
    // The ids were cut out of the text, so it is parsed again; the checks below then work on what
    // was really written.
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_string(text.c_str()));
    const pugi::xml_node group = reread.first_child();
    // Names and values are joined in document order, each followed by a space, so a changed order
    // fails as surely as a changed value.
    std::string header;
    for (const pugi::xml_attribute attribute : group.attributes())
        header += std::string(attribute.name()) + "=" + attribute.value() + " ";
    EXPECT_EQ(header, "Name=酒格 GoodsType=酒格架 TempleName=酒格架1 MoveType=0 AutoRot=0 AlignX=1 AlignY=0 AlignZ=0 "
                      "ax=1 ay=0 az=90 desc=说明 CeilType=0 CeilSize=100 Thick=9 ");
    EXPECT_EQ(Serialise(group.child("VarList")),
              R"(<VarList Name="参数列表"><Var Name="宽" NickName="W" Value="600" Max="" Min="" Selects="a|b" Type="2" )"
              R"(Exp=""/></VarList>)");
    // The rack has no texture image, and without one no Material element is written for the group.
    EXPECT_FALSE(group.child("Material"));
    std::vector<std::string> classTexts;
    for (const pugi::xml_node object : group.child("ObjectList").children("Object")) {
        std::string line;
        // Class attributes stand between `z` and `ax`. The flag is raised after the current
        // attribute has been handled, so `z` itself is not collected, and the loop stops at `ax`.
        // For "z=0 sect= Offset=13 ax=0" the line is "sect= Offset=13 ".
        bool after = false;
        for (const pugi::xml_attribute attribute : object.attributes()) {
            const std::string name = attribute.name();
            if (name == "ax")
                break;
            if (after)
                line += name + "=" + attribute.value() + " ";
            after = after || name == "z";
        }
        classTexts.push_back(line);
    }
    EXPECT_EQ(classTexts, (std::vector<std::string>{
                              "sect=h.xml shapecount=1 shapewidth=0 countdir=3 shapedata=0,0,0,,,;10,0,0,W,, Offset=3 ",
                              "sect= shapecount=1 shapewidth=0 countdir=1 side=0 Offset=-2 ",
                              "sect= Offset=13 ",
                              "Side=left cwidth=W-18 cdepth=200 ",
                              "Side= lx=300 ly=0 r1=0 r2=0 r3=0 ",
                              "sect= sw=50 ClosePath=0 ",
                              "",
                          }));
}

// Saved and loaded again, a cabinet keeps its structure, variables, formulas, materials and
// class attributes; what it loses is listed in `losses` and nowhere else.
TEST(TemplateWriterTest, SaveAndLoadAgainKeepAllButTheDocumentedLosses)
{
    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    // The bar and the model name these files. If they did not exist, the loader would drop both
    // parts, and the count of four below would fail.
    folder.WriteBytes("\\定制产品\\型材\\v.xml", "<qvshapes/>");
    folder.WriteBytes("\\定制产品\\模型\\h.3ds", "x");
    CGuiGroup cabinet;
    cabinet.placement.ObjectName = "地柜";
    cabinet.GoodsType = "柜体";
    cabinet.TempleName = "模板";
    cabinet.placement.SpareText = "说明";
    cabinet.RotationX = 5;
    cabinet.MoveType = 2;
    cabinet.BaseMat = "B1";
    cabinet.LinkCode = "L";
    cabinet.pid = "P";
    cabinet.material.imagefile = "oak.jpg";
    cabinet.material.touming = 0.5;
    cabinet.material.sortname = "木纹";
    cabinet.variables.push_back({"W", "宽", "", 800, "300", "1200", "600|800", "1"});
    cabinet.variables.push_back({"D", "深", "W-200", 560, "", "", "", ""});
    CPanelPart* side = cabinet.AddPanel(18, 560, 720, 0, 0, 0);
    side->placement.ObjectName = "左侧板";
    side->fsy = "D";
    // Lost on saving, since only -1 is written for a part; the AlignZ of -1 in the next line comes
    // back.
    side->AlignX = 2;
    side->AlignZ = -1;
    side->BaseMat = "B2";
    side->material.width = 599.6;
    side->material.matdata = "数据";
    CVbarPart* bar = cabinet.AddChild(std::make_unique<CVbarPart>());
    bar->placement.ObjectName = "竖框";
    bar->sectfile = "v.xml";
    bar->Offset = 12.6;
    bar->side = 1;
    CModelPart* handle = cabinet.AddChild(std::make_unique<CModelPart>());
    handle->placement.ObjectName = "拉手";
    handle->modelfile = "h.3ds";
    handle->LinkCode = "H";
    CLArcPanelPart* larc = cabinet.AddChild(std::make_unique<CLArcPanelPart>());
    larc->lx = 300;
    larc->lxExp = "W/2";
    const std::string path = platform::fs::ProgramPath("\\saved.xml");
    ASSERT_TRUE(SaveXml(cabinet, path));
    const std::unique_ptr<CGuiGroup> loaded = LoadSingleGroup(path);
    ASSERT_NE(loaded, nullptr);
    // Asserted before the children are indexed. The order of the parts is also kept, so each cast
    // below names the class that was added at that position.
    ASSERT_EQ(loaded->ChildCount(), 4u);
    const CCabinetPart& loadedSide = *loaded->Child(0);
    const auto& loadedBar = dynamic_cast<const CVbarPart&>(*loaded->Child(1));
    const auto& loadedHandle = dynamic_cast<const CModelPart&>(*loaded->Child(2));
    const auto& loadedLarc = dynamic_cast<const CLArcPanelPart&>(*loaded->Child(3));

    EXPECT_EQ(loaded->placement.ObjectName, "地柜");
    EXPECT_EQ(loaded->MoveType, 2);
    EXPECT_EQ(loaded->pid, "P");
    EXPECT_EQ(loaded->BaseMat, "B1");
    EXPECT_EQ(loadedSide.fsy, "D");
    EXPECT_EQ(loadedSide.AlignZ, -1);
    EXPECT_EQ(loadedSide.material.matdata, "数据");
    // Saved as the bare name v.xml and loaded as a full path, because the loader looks it up in
    // the library. The model file is treated the same way.
    EXPECT_EQ(loadedBar.sectfile, platform::fs::ProgramPath("\\定制产品\\型材\\v.xml"));
    EXPECT_EQ(loadedBar.side, 1);
    EXPECT_EQ(loadedHandle.modelfile, platform::fs::ProgramPath("\\定制产品\\模型\\h.3ds"));
    EXPECT_EQ(loadedHandle.LinkCode, "H");
    EXPECT_EQ(loaded->variables[1].Exp, "W-200");
    EXPECT_EQ(loaded->variables[0].Max, "1200");

    // One field that does not survive, with its value in the original and in the loaded cabinet.
    // Numbers are turned into text so that all rows share one type.
    struct Loss {
        const char* what;
        std::string before;
        std::string after;
    };
    // Gives six decimals, so 5 becomes "5.000000". The expected pairs go through the same function
    // and therefore match in form.
    const auto text = [](double value) { return std::to_string(value); };
    const Loss losses[] = {
        {"link code comes from the .code file", cabinet.LinkCode, ""},
        {"template name", cabinet.TempleName, loaded->TempleName},
        {"description", cabinet.placement.SpareText, loaded->placement.SpareText},
        {"group rotation x", text(cabinet.RotationX), text(loaded->RotationX)},
        {"variable choices", cabinet.variables[0].Selects, loaded->variables[0].Selects},
        {"variable type", cabinet.variables[0].Type, loaded->variables[0].Type},
        {"group transparency", text(cabinet.material.touming), text(loaded->material.touming)},
        {"group sort name", cabinet.material.sortname, loaded->material.sortname},
        {"part alignment other than -1", text(side->AlignX), text(loadedSide.AlignX)},
        {"part base material", side->BaseMat, loadedSide.BaseMat},
        {"texture width fraction", text(side->material.width), text(loadedSide.material.width)},
        {"bar offset fraction", text(bar->Offset), text(loadedBar.Offset)},
        {"larcpanel formula", larc->lxExp, loadedLarc.lxExp},
    };
    // Runs row for row beside `losses`, so an entry added, removed or moved in one list needs the
    // same change in the other.
    const std::vector<std::pair<std::string, std::string>> lost = {
        {"L", ""}, {"模板", ""}, {"说明", ""}, {text(5), text(0)}, {"600|800", ""}, {"1", ""},
        {text(0.5), text(0)}, {"木纹", ""}, {text(2), text(0)}, {"B2", ""}, {text(599.6), text(600)},
        {text(12.6), text(13)}, {"W/2", ""}};
    // Guards the loop, which takes its length from `lost` and indexes both lists.
    ASSERT_EQ(std::size(losses), lost.size());
    for (std::size_t i = 0; i < lost.size(); ++i) {
        SCOPED_TRACE(losses[i].what);
        // Checks that the original still holds what the test set, so a loss is a true difference
        // and not a field that was empty all along.
        EXPECT_EQ(losses[i].before, lost[i].first);
        // The first row has a fixed "" as its second value, so the loaded link code is read here
        // directly. The file does carry LinkCode="L", but the loader ignores the attribute, and no
        // saved.code exists.
        EXPECT_EQ(i == 0 ? loaded->LinkCode : losses[i].after, lost[i].second);
    }
    // Only the formula "W/2" is gone; the number saved in its place comes back unchanged.
    EXPECT_EQ(loadedLarc.lx, 300);
    EXPECT_TRUE(ui.Records().empty());
}

}  // namespace
}  // namespace lib3d
