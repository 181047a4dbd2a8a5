// Profile bars: the section outline fitted, repeated, refined, mirrored and centred; section
// files found through the library folders or reported; the parameter texts and hit tests.
#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

// Builds one outline vertex. The defaults give a sharp corner without formulas, whose coordinates
// are simply scaled to the bar's size; a non-empty xExp or yExp is evaluated instead.
ShapeVertex V(double x, double y, double r = 0, std::string xExp = {}, std::string yExp = {})
{
    ShapeVertex v;
    v.x = x;
    v.y = y;
    v.r = r;
    v.xExp = std::move(xExp);
    v.yExp = std::move(yExp);
    return v;
}

// Four corners from the origin, first along x, with no repeated closing point. Tests index into
// the result and rely on this order: corner 2 is the one farthest from the origin.
Shape Rectangle(double w, double h)
{
    return {V(0, 0), V(w, 0), V(w, h), V(0, h)};
}

// Needed before LoadSection, which refuses a bar with a zero size, even when the zero lies along
// the run and not in the section.
void SetSize(CCabinetPart& part, double x, double y, double z)
{
    part.placement.SizeX = x;
    part.placement.SizeY = y;
    part.placement.SizeZ = z;
}

// A section file: a "pline" of the points, as the library ships them.
std::string SectionXml(const std::vector<std::pair<double, double>>& points)
{
    // vertcount is taken from the list, so it agrees with the vertices that follow. std::to_string
    // writes six decimals, which is exact for the whole numbers used here.
    std::string xml = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<section>\r\n<shape type=\"pline\" vertcount=\"" +
                      std::to_string(points.size()) + "\">\r\n";
    for (const auto& [x, y] : points)
        xml += "<vertex pos=\"" + std::to_string(x) + "," + std::to_string(y) + ",0\"/>\r\n";
    return xml + "</shape>\r\n</section>\r\n";
}

TEST(ProfileBarTest, InlineSectionIsFittedAndLongEdgesHalved)
{
    // 400 / 18 is more than 3: each 400 edge is halved down to pieces of 25 (16 each).
    CVbarPart bar;
    SetSize(bar, 400, 18, 700);
    bar.shapedata = Rectangle(400, 18);
    std::vector<Vec3d> out;
    ASSERT_TRUE(bar.LoadSection(out));
    std::vector<Vec3d> expected;
    // Along y 0 from left to right, then back along y 18: 17 points a side, 34 in all. The 18 long
    // edges stay whole and the first point is not repeated at the end.
    for (int i = 0; i <= 16; ++i)
        expected.push_back({25.0 * i, 0, 0});
    for (int i = 16; i >= 0; --i)
        expected.push_back({25.0 * i, 18, 0});
    EXPECT_EQ(out, expected);
    EXPECT_EQ(bar.shapecount, 1);

    // 60 / 30 is not: the corners stay, and a repeated closing point is dropped first.
    bar.shapedata = Rectangle(400, 18);
    bar.shapedata.push_back(V(0, 0));
    // The new size scales the old outline by 60/400 in x and 30/18 in y. The sides are now 2 to 1,
    // so no edge is halved.
    SetSize(bar, 60, 30, 700);
    ASSERT_TRUE(bar.LoadSection(out));
    EXPECT_EQ(out, (std::vector<Vec3d>{{0, 0, 0}, {60, 0, 0}, {60, 30, 0}, {0, 30, 0}}));
    // The stored outline was rescaled in place.
    EXPECT_EQ(bar.shapedata[2].x, 60);
    // Since LoadSection writes back into shapedata, the next call starts from the 60 by 30 outline
    // and not from the one first assigned.
    EXPECT_EQ(bar.shapedata[2].y, 30);
}

TEST(ProfileBarTest, RepeatCountAndNoSection)
{
    struct Case {
        double shapewidth;
        int countdir;
        int count;
        double width;  // of the fitted outline
    };
    // The count is the size divided by shapewidth, rounded: 450 / 100 = 4.5 gives 5 pieces of 90,
    // and 450 / 500 = 0.9 gives 1. A shapewidth of 0 or a countdir of 3 means a single piece. With
    // countdir 2 the depth is divided instead, 100 / 90 = 1.1, so one piece keeps the full width
    // of 450.
    const Case cases[] = {{100, 1, 5, 90}, {500, 1, 1, 450}, {0, 1, 1, 450}, {100, 3, 1, 450}, {90, 2, 1, 450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shapewidth);
        CVbarPart bar;
        SetSize(bar, 450, 100, 700);
        bar.shapewidth = c.shapewidth;
        bar.countdir = c.countdir;
        bar.shapedata = Rectangle(10, 10);
        std::vector<Vec3d> out;
        ASSERT_TRUE(bar.LoadSection(out));
        EXPECT_EQ(bar.shapecount, c.count);
        double right = 0;
        for (const Vec3d& p : out)
            right = std::max(right, p.x);
        EXPECT_DOUBLE_EQ(right, c.width);
    }
    // Along y the repeat divides the depth.
    CVbarPart deep;
    SetSize(deep, 100, 450, 700);
    deep.shapewidth = 100;
    deep.countdir = 2;
    deep.shapedata = Rectangle(10, 10);
    std::vector<Vec3d> out;
    ASSERT_TRUE(deep.LoadSection(out));
    EXPECT_EQ(deep.shapecount, 5);
    EXPECT_EQ(out[2], (Vec3d{100, 90, 0}));

    // No section, `out` untouched: a flat outline, no outline, no size.
    const std::vector<Vec3d> before{{1, 2, 3}};
    CVbarPart flat;
    SetSize(flat, 100, 100, 100);
    flat.shapedata = {V(0, 5), V(50, 5), V(80, 5)};
    // A marker point that no outline here would produce; it has to survive all three refusals. The
    // flat outline fails because its points share y 5, which leaves no height to scale.
    out = before;
    EXPECT_FALSE(flat.LoadSection(out));
    flat.shapedata.clear();
    EXPECT_FALSE(flat.LoadSection(out));
    flat.shapedata = Rectangle(10, 10);
    flat.placement.SizeZ = 0;
    EXPECT_FALSE(flat.LoadSection(out));
    EXPECT_EQ(out, before);
}

TEST(ProfileBarTest, SideMirrorsExceptInAColumnCasing)
{
    struct Case {
        const char* goods;
        int side;
        std::vector<Vec3d> expected;
    };
    const std::vector<Vec3d> plain{{0, 0, 0}, {60, 0, 0}, {0, 30, 0}};
    const std::vector<Vec3d> mirrored{{60, 0, 0}, {0, 0, 0}, {60, 30, 0}};
    const Case cases[] = {{"柜体", 0, plain}, {"柜体", 1, mirrored}, {"柱包边", 1, plain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods + std::to_string(c.side));
        CGuiGroup group;
        group.GoodsType = c.goods;
        // The bar must sit in the group, because the goods type that switches the mirroring off is
        // read from the parent.
        CVbarPart* bar = group.AddChild(std::make_unique<CVbarPart>());
        SetSize(*bar, 60, 30, 500);
        // Mirroring replaces x by 60 - x and keeps the order of the points, so a mirrored outline
        // runs the other way round.
        bar->side = c.side;
        bar->shapedata = {V(0, 0), V(60, 0), V(0, 30)};
        std::vector<Vec3d> out;
        ASSERT_TRUE(bar->LoadSection(out));
        EXPECT_EQ(out, c.expected);
    }
    // A dbar mirrors by its side alone.
    CDbarPart dbar;
    // A dbar runs along y, so its section lies in x and z: the outline's second coordinate comes
    // out as z, and 500 is the length.
    SetSize(dbar, 60, 500, 30);
    dbar.side = 1;
    dbar.shapedata = {V(0, 0), V(60, 0), V(0, 30)};
    std::vector<Vec3d> out;
    ASSERT_TRUE(dbar.LoadSection(out));
    EXPECT_EQ(out, (std::vector<Vec3d>{{60, 0, 0}, {0, 0, 0}, {60, 0, 30}}));
}

TEST(ProfileBarTest, FormulasAndRoundedCornerStretchWithTheParentsVariables)
{
    CGuiGroup group;
    // K comes from the parent, while W and H are the bar's own width and depth, 300 and 120. So
    // "W-50" is 250, and K stays 80 however large the bar becomes.
    group.variables.push_back(MakeTemplateVar("K", 80));
    CVbarPart* bar = group.AddChild(std::make_unique<CVbarPart>());
    SetSize(*bar, 300, 120, 700);
    bar->shapedata = {V(0, 0),
                      V(200, 0, 0, "W"),
                      V(200, 60, 0, "W", "K"),
                      V(100, 60, 10, "W-50", "K"),
                      V(100, 100, 0, "W-50", "H"),
                      V(0, 100, 0, "", "H")};
    std::vector<Vec3d> out;
    ASSERT_TRUE(bar->LoadSection(out));
    // Five corners stay single points and the rounded one becomes 16, at indices 3 to 18, which
    // makes 21.
    ASSERT_EQ(out.size(), 21u);
    EXPECT_EQ(out[0], (Vec3d{0, 0, 0}));
    EXPECT_EQ(out[1], (Vec3d{300, 0, 0}));
    EXPECT_EQ(out[2], (Vec3d{300, 80, 0}));
    // The corner at (250, 80) rounded with radius 10 about (260, 90), from (260, 80) on.
    EXPECT_NEAR(out[3].x, 260, 1e-9);
    EXPECT_NEAR(out[3].y, 80, 1e-9);
    for (std::size_t i = 3; i < 19; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(std::hypot(out[i].x - 260, out[i].y - 90), 10, 1e-9);
        EXPECT_LE(out[i].x, 260 + 1e-9);
        EXPECT_LE(out[i].y, 90 + 1e-9);
    }
    EXPECT_EQ(out[19], (Vec3d{250, 120, 0}));
    EXPECT_EQ(out[20], (Vec3d{0, 120, 0}));
    // The stored vertex takes the formulas' results, 250 and 80, and remains one corner; the arc
    // points exist in the output alone.
    EXPECT_EQ(bar->shapedata[3].x, 250);
    EXPECT_EQ(bar->shapedata[3].y, 80);
}

TEST(ProfileBarTest, SectionFilesAreFoundOrReported)
{
    tests::support::TempProgramFolder program;
    platform::ui::ScriptedUi ui;
    const std::string profile = SectionXml({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    program.WriteGbkText("\\定制产品\\型材\\门框.xml", profile);
    program.WriteGbkText("\\sects\\边.xml", profile);

    // The hbar's section is centred across the depth; a file is drawn as it stands.
    const std::vector<Vec3d> centred{{0, -20, 0}, {0, 20, 0}, {0, 20, 30}, {0, -20, 30}};
    struct Case {
        const char* sectfile;
        const char* goods;
    };
    // The last two paths name a folder that does not exist, so those bars are found by file name
    // alone, and the goods type allows that search. The old installation's path is matched from
    // the product folder's name onwards.
    const Case found[] = {
        {"\\sects\\边.xml", ""},                                  // under the program folder
        {"D:\\旧\\定制产品\\型材\\门框.xml", ""},                  // another installation's path
        {"\\别处\\门框.xml", "移门"},                              // a door's bars: the profile folder
        {"\\别处\\门框.xml", "见光板"},
    };
    for (const Case& c : found) {
        SCOPED_TRACE(c.sectfile);
        CGuiGroup group;
        group.GoodsType = c.goods;
        CHbarPart* bar = group.AddChild(std::make_unique<CHbarPart>());
        SetSize(*bar, 1000, 40, 30);
        bar->sectfile = c.sectfile;
        std::vector<Vec3d> out;
        ASSERT_TRUE(bar->LoadSection(out));
        EXPECT_EQ(out, centred);
    }
    EXPECT_TRUE(ui.Records().empty());

    // A vbar turns a file's y downwards; a dbar finds its file under the program folder only.
    CVbarPart vbar;
    // The 20 by 10 profile is scaled by 2 and 3 to 40 by 30, then y becomes 30 - y, so the file's
    // first corner ends up at y 30.
    SetSize(vbar, 40, 30, 1000);
    vbar.sectfile = "\\sects\\边.xml";
    std::vector<Vec3d> out;
    ASSERT_TRUE(vbar.LoadSection(out));
    EXPECT_EQ(out, (std::vector<Vec3d>{{0, 30, 0}, {40, 30, 0}, {40, 0, 0}, {0, 0, 0}}));

    // The first path is the one found above, now under a goods type without the extra search. The
    // second would reach an existing file if its ".." were followed, and is still reported.
    const Case missing[] = {{"\\别处\\门框.xml", "柜体"}, {"\\sects\\..\\定制产品\\型材\\门框.xml", ""}};
    for (const Case& c : missing) {
        SCOPED_TRACE(c.sectfile);
        // Cleared for each case, so the count below shows exactly one message per failed load.
        ui.ClearRecords();
        CGuiGroup group;
        group.GoodsType = c.goods;
        CHbarPart* bar = group.AddChild(std::make_unique<CHbarPart>());
        SetSize(*bar, 1000, 40, 30);
        bar->sectfile = c.sectfile;
        out.clear();
        EXPECT_FALSE(bar->LoadSection(out));
        EXPECT_TRUE(out.empty());
        ASSERT_EQ(ui.Records().size(), 1u);
        EXPECT_EQ(ui.Records()[0].message.caption, "软件提示");
        EXPECT_TRUE(ui.Records()[0].message.text.ends_with("截面获取失败"));
    }
    CDbarPart dbar;
    SetSize(dbar, 40, 1000, 30);
    dbar.sectfile = "\\别处\\门框.xml";
    ui.ClearRecords();
    EXPECT_FALSE(dbar.LoadSection(out));
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, program.OnDisk("\\别处\\门框.xml").string() + "截面获取失败");
}

TEST(ProfileBarTest, ParameterTextsPivotAndGrain)
{
    CVbarPart vbar;
    SetSize(vbar, 400, 18, 700);
    vbar.placement.ObjectName = "层板";
    vbar.shapedata = {V(10, 0)};
    vbar.sectfile = "\\a.xml";
    vbar.keepmat = 1;
    // The whole text is compared, so key order and empty values count. A vertex writes its numbers
    // and then its texts, and empty texts keep their commas. An hbar writes neither keepmat nor
    // side.
    EXPECT_EQ(vbar.GetParamString(),
              "classname=vbar&objectname=层板&position=0,0,0&rotation=0,0,0&size=400,18,700&fx=&fy=&fz="
              "&fsx=&fsy=&fsz=&keepmat=1&matdir=0&side=0&shape=10,0,0,,,&sectfile=\\a.xml");
    CHbarPart hbar;
    SetSize(hbar, 400, 18, 700);
    EXPECT_EQ(hbar.GetParamString(),
              "classname=hbar&objectname=&position=0,0,0&rotation=0,0,0&size=400,18,700&fx=&fy=&fz="
              "&fsx=&fsy=&fsz=&matdir=0&shape=&sectfile=");
    EXPECT_EQ(hbar.GetPivotOffset(), (Vec3d{0, 9, 0}));
    EXPECT_EQ(CDbarPart().GetParamString().find("&side="), std::string::npos);

    struct Case {
        CCabinetPart* part;
        const char* sectfile;
        double rotate;
        std::array<double, 3> grain;
    };
    CVbarPart v;
    CHbarPart h;
    CDbarPart d;
    for (CCabinetPart* part : {static_cast<CCabinetPart*>(&v), static_cast<CCabinetPart*>(&h),
                               static_cast<CCabinetPart*>(&d)})
        SetSize(*part, 1, 2, 3);
    // Sizes 1, 2 and 3 make each result show which axis went where. Without a section file the run
    // comes last, z for a vbar, x for an hbar and y for a dbar, and 90 degrees swaps the first
    // two. A section file gives another order.
    const Case cases[] = {
        {&v, "s", 0, {1, 3, 2}}, {&v, "", 0, {1, 2, 3}}, {&v, "", 90, {2, 1, 3}},
        {&h, "s", 0, {3, 1, 2}}, {&h, "", 0, {2, 3, 1}}, {&h, "", 90, {3, 2, 1}},
        {&d, "s", 0, {3, 2, 1}}, {&d, "", 0, {1, 3, 2}}, {&d, "", 90, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part->placement.ClassName + c.sectfile + std::to_string(c.rotate));
        v.sectfile = h.sectfile = d.sectfile = c.sectfile;
        // The three parts are shared by the cases, so rotate and sectfile are set again each time;
        // a 90 left over would spoil the next case.
        c.part->material.rotate = c.rotate;
        EXPECT_EQ(c.part->GetGrainSize(), c.grain);
    }
}

TEST(ProfileBarTest, HitTestsUseTheInlineOutlineOfTheLastBuild)
{
    CHbarPart bar;
    SetSize(bar, 1000, 200, 100);
    bar.shapedata = Rectangle(20, 10);
    std::vector<Vec3d> out;
    // The hit tests read what this call stores, so it has to come first. The 20 by 10 rectangle
    // becomes 200 by 100 and is kept uncentred, unlike the drawn section.
    ASSERT_TRUE(bar.LoadSection(out));
    // Stored coordinates: y across 0..200, z 0..100; x is the run and does not count.
    EXPECT_TRUE(bar.IsInsideSection({5000, 100, 50}));
    EXPECT_FALSE(bar.IsInsideSection({0, 250, 50}));
    EXPECT_TRUE(bar.IsOnSectionEdge({0, 100, 0.5}));
    EXPECT_FALSE(bar.IsOnSectionEdge({0, 100, 50}));
    // Naming a section file is enough to turn the hit test off, although the inline outline is
    // still there.
    bar.sectfile = "\\a.xml";
    EXPECT_FALSE(bar.IsInsideSection({0, 100, 50}));
    EXPECT_FALSE(CVbarPart().IsInsideSection({}));
}

}  // namespace
}  // namespace lib3d
