// Every cabinet template and composition the program folder ships, saved and loaded again, holds
// every field the loader reads as it did: nothing the writer leaves out is lost on a save. The
// losses the writer is known for (link codes from ".code" files, template names, alignments
// other than -1 and the like) are not compared, nor the group type: a cabinet of a composition
// that came from its own file is held whole in the saved one.
#include "lib3d/cabinet/parts/BarFields.h"
#include "lib3d/cabinet/compose/CCeilingGroup.h"
#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/groups/DoorFrameSet.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace lib3d {
namespace {

// The tests turn a loaded group tree into text, one line per field, and compare it with the text
// of the same tree after a save and a reload. Describe starts the text and hands it to
// DescribeGroup, which calls DescribePart for each child; a child that is itself a group leads
// back into DescribeGroup, so the whole tree is walked depth first. FirstDifference then finds the
// first line where the two texts part. Each test writes its copy into the fixture's temporary
// folder and, once its loop is done, fails for every record the scripted UI has collected.
class BundledRoundTripTest : public testing::Test {
protected:
    // DoorFrameSets() hands out state that lives outside the fixture, so it is emptied on both
    // sides of a test; otherwise the sets of one case could reach the next.
    void SetUp() override { DoorFrameSets() = {}; }
    void TearDown() override { DoorFrameSets() = {}; }

    platform::ui::ScriptedUi ui;
    tests::support::TempFolder saved;
    tests::support::BuiltProgramFolder bundled;
};

// One line per field the loader fills, so that a failed comparison names the field.
class FieldText {
public:
    // Returning the object lets calls be chained. Floating values get the stream's default six
    // significant digits, so 1234.567 and 1234.568 both read 1234.57 and count as equal.
    template <typename T>
    FieldText& operator()(std::string_view name, const T& value)
    {
        out << indent << name << "=" << value << "\n";
        return *this;
    }
    std::string Text() const { return out.str(); }
    // Public because DescribeGroup lengthens it around the children and puts it back afterwards.
    std::string indent;

private:
    std::ostringstream out;
};

void DescribeMaterial(FieldText& f, const PartMaterial& m)
{
    // The width is compared as a whole number: 599.6 and 600 both give 600. The height is not
    // rounded this way.
    f("mat.name", m.name)("mat.imagefile", m.imagefile)("mat.width", std::round(m.width))(
        "mat.height", m.height)("mat.rotate", m.rotate)("mat.matid", m.matid)("mat.reflect", m.reflect)(
        "mat.shininess", m.shininess)("mat.bumpy", m.bumpy)("mat.color", m.color);
}

// Declared ahead because DescribeGroup and DescribePart call each other.
void DescribePart(FieldText& f, const CCabinetPart& part);

void DescribeGroup(FieldText& f, const CGuiGroup& g)
{
    f("GoodsType", g.GoodsType)("MoveType", g.MoveType)("AutoRot", g.AutoRot)("AlignX", g.AlignX)(
        "AlignY", g.AlignY)("AlignZ", g.AlignZ)("BaseMat", g.BaseMat)("pid", g.pid)(
        "Pm2dFile", g.Pm2dFile)("Lm2dFile", g.Lm2dFile)("Cm2dFile", g.Cm2dFile);
    // One line per variable in stored order, so a lost, added or reordered variable shows up as a
    // difference too.
    for (const auto& v : g.variables)
        f("var", v.Name + "|" + v.NickName + "|" + v.Exp + "|" + std::to_string(v.Value) + "|" + v.Min + "|" + v.Max);
    // The casts from here on are separate tests rather than an else chain: a group writes the
    // fields of every listed type it is, and none for the others, where the cast gives null.
    if (const auto* frame = dynamic_cast<const CFrameBoardGroup*>(&g)) {
        f("FrameSectX", frame->FrameSectX)("FrameSectY", frame->FrameSectY)("VW", frame->VW)("MH", frame->MH)(
            "CellWidth", frame->CellWidth)("CellHeight", frame->CellHeight);
    }
    if (const auto* door = dynamic_cast<const CSlidingDoor*>(&g)) {
        f("FrameGroup", door->FrameGroup)("DoorType", door->frameSet.DoorType)("TrackType", door->frameSet.TrackType);
        if (const auto* hinged = dynamic_cast<const CPivotDoor*>(door))
            f("OpenDir", hinged->OpenDir);
    }
    if (const auto* rack = dynamic_cast<const CWineRack*>(&g))
        f("CeilType", rack->CeilType)("CeilSize", rack->CeilSize)("Thick", rack->Thick);
    if (const auto* drawer = dynamic_cast<const CDrawerUnit*>(&g)) {
        // Flags are joined into one value in the order up, down, left, right: with up and left at
        // 1 and the others at 0 the line reads "Cover=1010".
        f("Cover", std::to_string(drawer->CoverUp) + std::to_string(drawer->CoverDown) +
                       std::to_string(drawer->CoverLeft) + std::to_string(drawer->CoverRight))(
            "Rail", std::to_string(drawer->Rail.type) + "|" + std::to_string(drawer->Rail.width) + "|" +
                        std::to_string(drawer->Rail.length) + "|" + drawer->Rail.code1 + "|" + drawer->Rail.code2);
    }
    if (const auto* panels = dynamic_cast<const CWallPanelGroup*>(&g)) {
        f("CW", panels->CW)("MP", panels->MP)("MH", panels->MH)("MT", panels->MT)("UpModel", panels->UpModel)(
            "DownModel", panels->DownModel)("MidSect", panels->MidSect);
    }
    if (const auto* ceiling = dynamic_cast<const CCeilingGroup*>(&g)) {
        f("CW", ceiling->CW)("CL", ceiling->CL)("FillType", ceiling->FillType)("CeilModel", ceiling->CeilModel);
    }
    // Children are set two spaces deeper and the old indent is restored for the siblings that
    // follow. A part that ends up at another depth therefore differs even if all its fields are
    // the same.
    const std::string outer = f.indent;
    f.indent += "  ";
    for (std::size_t i = 0; i < g.ChildCount(); ++i)
        DescribePart(f, *g.Child(i));
    f.indent = outer;
}

void DescribePart(FieldText& f, const CCabinetPart& part)
{
    const ObjectPlacement& p = part.placement;
    // The dynamic type comes first, so a part reloaded as another class is reported by its type
    // and not by some missing field further down. AlignMinus only records which alignments equal
    // -1: X, Y, Z of -1, 0, 2 give "100", and so do -1, 1, 0.
    f("type", typeid(part).name())("class", p.ClassName)("Name", p.ObjectName)(
        "size", std::to_string(p.SizeX) + "," + std::to_string(p.SizeY) + "," + std::to_string(p.SizeZ))(
        "position", std::to_string(p.PositionX) + "," + std::to_string(p.PositionY) + "," + std::to_string(p.PositionZ))(
        "RotationZ", p.RotationZ)("formulas", part.fx + "|" + part.fy + "|" + part.fz + "|" + part.fsx + "|" +
                                                part.fsy + "|" + part.fsz)("visible", part.visible)(
        "keepmat", part.keepmat)("AlignMinus", std::to_string(part.AlignX == -1) + std::to_string(part.AlignY == -1) +
                                                   std::to_string(part.AlignZ == -1));
    DescribeMaterial(f, part.material);
    if (const auto* model = dynamic_cast<const CModelPart*>(&part))
        f("modelfile", model->modelfile)("shape", model->shape)("Flip", model->Flip);
    if (const auto* hbar = dynamic_cast<const CHbarPart*>(&part))
        f("sect", hbar->sectfile)("shapecount", hbar->shapecount)("countdir", hbar->countdir)(
            "shapedata", GetShapeText(hbar->shapedata));
    if (const auto* vbar = dynamic_cast<const CVbarPart*>(&part))
        f("sect", vbar->sectfile)("shapecount", vbar->shapecount)("side", vbar->side)(
            "shapedata", GetShapeText(vbar->shapedata));
    if (const auto* dbar = dynamic_cast<const CDbarPart*>(&part))
        f("sect", dbar->sectfile)("shapedata", GetShapeText(dbar->shapedata));
    if (const auto* loft = dynamic_cast<const CLoftPart*>(&part))
        f("sectfile", loft->sectfile)("PosType", loft->PosType)("Side", loft->Side)("PathType", loft->PathType)(
            "CareZhu", loft->CareZhu);
    // A nested group has its fields as a part written first, then its group fields and children.
    if (const auto* group = dynamic_cast<const CGuiGroup*>(&part))
        DescribeGroup(f, *group);
}

std::string Describe(const CGuiGroup& group)
{
    FieldText f;
    // The outermost group does not go through DescribePart, so its own size, position, formulas
    // and material are not in the text.
    f("type", typeid(group).name())("Name", group.placement.ObjectName);
    DescribeGroup(f, group);
    return f.Text();
}

// The first field that differs, with the line before it for its place; "" when none does.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string before;
    std::string left;
    std::string right;
    while (true) {
        // Both reads happen before either result is tested, which keeps the two texts in step. If
        // one runs out first, its side of the message is empty.
        const bool moreLeft = static_cast<bool>(std::getline(a, left));
        const bool moreRight = static_cast<bool>(std::getline(b, right));
        if (!moreLeft && !moreRight)
            return {};
        // For "a=1", "b=2" against "a=1", "b=3" the result is: after "a=1": "b=2" became "b=3".
        if (!moreLeft || !moreRight || left != right)
            return "after \"" + before + "\": \"" + left + "\" became \"" + right + "\"";
        before = left;
    }
}

// The bundled files whose document is of that element.
std::vector<std::string> BundledFiles(const std::string& root)
{
    std::vector<std::string> files;
    const std::filesystem::path library = std::filesystem::path(PROGRAM_FOLDER) / "定制产品";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(library)) {
        if (entry.path().extension() != ".xml")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The first element: past the declaration and any comment.
        std::size_t at = text.find('<');
        // With a declaration, a comment and then <SingleGroup, two brackets are skipped and the
        // third is kept. The size check guards the look at the next character when the bracket
        // ends the text.
        while (at != std::string::npos && at + 1 < text.size() && (text[at + 1] == '?' || text[at + 1] == '!'))
            at = text.find('<', at + 1);
        // Only the beginning of the element name is compared, so a longer name starting with the
        // same letters matches as well.
        if (at != std::string::npos && text.compare(at + 1, root.size(), root) == 0)
            files.push_back(entry.path().string());
    }
    // Directory iteration has no specified order; sorting makes the order of the cases repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(BundledRoundTripTest, EveryCabinetTemplateKeepsEveryFieldThroughASaveAndLoad)
{
    const std::vector<std::string> files = BundledFiles("SingleGroup");
    // Without a minimum, an empty list would let the loop pass with nothing checked.
    ASSERT_GE(files.size(), 10u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::unique_ptr<CGuiGroup> group = LoadSingleGroup(file);
        ASSERT_NE(group, nullptr);
        // The same file name serves every template in turn, so a copy has to be loaded again
        // before the next one is saved.
        const std::string copy = (saved.Path() / "copy.xml").string();
        ASSERT_TRUE(SaveXml(*group, copy));
        const std::unique_ptr<CGuiGroup> again = LoadSingleGroup(copy);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(FirstDifference(Describe(*group), Describe(*again)), "");
    }
    // A message raised while loading or saving fails the test even when all fields match.
    for (const auto& record : ui.Records())
        ADD_FAILURE() << record.message.text;
}

TEST_F(BundledRoundTripTest, EveryCompositionKeepsEveryFieldThroughASaveAndLoad)
{
    struct Case {
        const char* file;
        // Called twice per case: LoadXml fills an object that already exists, so the original and
        // the reloaded one must both be made as the same class.
        std::function<std::unique_ptr<CComposeGroup>()> make;
    };
    const Case cases[] = {
        {"\\定制产品\\整体衣柜\\两门衣柜.xml", [] { return std::make_unique<CComposeGroup>(); }},
        {"\\定制产品\\护墙板\\护墙板.xml", [] { return std::make_unique<CWallPanelGroup>(); }},
        {"\\定制产品\\吊顶\\平板吊顶.xml", [] { return std::make_unique<CCeilingGroup>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<CComposeGroup> group = c.make();
        ASSERT_TRUE(group->LoadXml(platform::fs::ProgramPath(c.file)));
        const std::string copy = (saved.Path() / "copy.xml").string();
        // Saved as it stands after loading, before the test evaluates the formulas.
        ASSERT_TRUE(group->SaveXml(copy));
        const std::unique_ptr<CComposeGroup> again = c.make();
        ASSERT_TRUE(again->LoadXml(copy));
        // A cabinet's variables follow the composition's only once evaluated; the saved file
        // holds them evaluated.
        group->EvaluateFormulas();
        // Evaluated on both sides, so that the texts describe the two trees in the same state.
        again->EvaluateFormulas();
        EXPECT_EQ(FirstDifference(Describe(*group), Describe(*again)), "");
    }
    for (const auto& record : ui.Records())
        ADD_FAILURE() << record.message.text;
}

}  // namespace
}  // namespace lib3d
