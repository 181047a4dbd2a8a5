// A cabinet built by hand re-evaluates its formulas: the size request is clamped to the
// template's limits, children follow the group's variables, nested groups follow their
// parent when their own passes run.
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace lib3d {
namespace {

using Placement6 = std::array<double, 6>;  // position x, y, z, size x, y, z

// Builds small cabinets out of formula texts and checks the numbers that each pass writes into
// placements and variables. A pass on the outer group computes its direct children from the
// group's variables. The boards of a nested group change only when that group's own
// UpdateVariables runs, which first takes the group's W, H and D from formulas over the parent's
// list. Tests that read inner boards therefore run the outer pass first.
Placement6 PlacementOf(const CCabinetPart& part)
{
    const ObjectPlacement& p = part.placement;
    return {p.PositionX, p.PositionY, p.PositionZ, p.SizeX, p.SizeY, p.SizeZ};
}

// The six texts follow the order of Placement6, positions before sizes. The group owns the new
// part, so the returned pointer lasts only as long as the group keeps it.
template <class Kind>
Kind* AddFormulaPart(CGuiGroup& group, const char* name, std::array<const char*, 6> formulas)
{
    Kind* part = group.AddChild(std::make_unique<Kind>());
    part->placement.ObjectName = name;
    part->fx = formulas[0];
    part->fy = formulas[1];
    part->fz = formulas[2];
    part->fsx = formulas[3];
    part->fsy = formulas[4];
    part->fsz = formulas[5];
    return part;
}

// Limits and expression are texts, and an empty one means there is none: H has neither Min nor
// Max, so a request of 9999 passes unchanged.
TemplateVar Var(const char* nick, double value, const char* min = "", const char* max = "", const char* exp = "")
{
    TemplateVar var;
    var.NickName = nick;
    var.Name = nick;
    var.Value = value;
    var.Min = min;
    var.Max = max;
    var.Exp = exp;
    return var;
}

// Only top owns anything; the other pointers lead into its tree. Returning the struct keeps them
// valid because the unique_ptr hands over the same heap object, but they dangle once top is reset.
struct FormulaCabinet {
    std::unique_ptr<CGuiGroup> top = std::make_unique<CGuiGroup>();
    CGuiGroup* drawer = nullptr;
    CGuiGroup* middle = nullptr;
    CLoftFramePart* frame = nullptr;
    CLoftFramePart* innerFrame = nullptr;
    CCornerPanelPart* corner = nullptr;
};

FormulaCabinet MakeFormulaCabinet()
{
    FormulaCabinet c;
    CGuiGroup& top = *c.top;
    top.placement.ObjectName = "衣柜";
    top.GoodsType = "衣柜";
    // The order matters: RepeatedPassesFollowChangedFormulasAndSymbols reaches TH as variables[3].
    top.variables = {Var("W", 600, "300", "2400"), Var("H", 2400), Var("D", 600, "", "600"), Var("TH", 18),
                     Var("VW", 40)};
    AddFormulaPart<CPanelPart>(top, "左侧板", {"0", "0", "0", "TH", "D", "H"});
    AddFormulaPart<CPanelPart>(top, "右侧板", {"W-TH", "0", "0", "TH", "D", "H"});
    AddFormulaPart<CPanelPart>(top, "顶板", {"TH", "0", "H-TH", "W-2*TH", "D", "TH"});
    AddFormulaPart<CPanelPart>(top, "底板", {"TH", "0", "0", "W-2*TH", "D", "TH"});
    AddFormulaPart<CPanelPart>(top, "背板", {"TH", "D-9", "TH", "W-2*TH", "9", "H-2*TH"});
    c.frame = AddFormulaPart<CLoftFramePart>(top, "门框", {"0", "0", "0", "W", "20", "H"});
    // One unit narrower than the group, so it just misses the full width at which a frame takes
    // VW.
    c.innerFrame = AddFormulaPart<CLoftFramePart>(top, "内框", {"0", "0", "0", "W-1", "20", "H"});
    c.corner = AddFormulaPart<CCornerPanelPart>(top, "转角板", {"0", "0", "H/2", "W", "D", "TH"});
    c.corner->cwidthExp = "W/3";
    c.corner->cdepthExp = "D/2";

    // A nested group's own six formulas are read over the parent's variables, its boards' formulas
    // over the group's list. With a cabinet width of 900, W means 900 in this line and 864 inside
    // the drawer.
    c.drawer = AddFormulaPart<CGuiGroup>(top, "抽屉", {"TH", "0", "100", "W-2*TH", "D-20", "200"});
    c.drawer->GoodsType = "抽屉";
    c.drawer->variables = {Var("W", 0), Var("H", 0), Var("D", 0)};
    AddFormulaPart<CPanelPart>(*c.drawer, "抽前板", {"0", "0", "0", "W", "18", "H"});
    AddFormulaPart<CPanelPart>(*c.drawer, "抽底板", {"18", "18", "0", "W-36", "D-18", "12"});

    // Taking off half the thickness centres the board: at W = 900 it runs from 441 to 459 and
    // leaves 441 on either side.
    c.middle = AddFormulaPart<CGuiGroup>(top, "中竖板", {"W/2-9", "0", "TH", "18", "D", "H-2*TH"});
    c.middle->GoodsType = "中竖板";
    c.middle->variables = {Var("W", 0), Var("H", 0), Var("D", 0)};
    CPanelPart* slanted = AddFormulaPart<CPanelPart>(*c.middle, "斜板", {"0", "0", "0", "18", "D", "H"});
    slanted->RotationY = 30;
    AddFormulaPart<CPanelPart>(*c.middle, "直板", {"0", "0", "0", "18", "D", "H"})->RotationY = 90;
    return c;
}

TEST(CabinetEvaluationTest, SizeRequestSetsEveryBoard)
{
    FormulaCabinet c = MakeFormulaCabinet();
    // The request is width, height, depth, but a placement keeps depth in y and height in z, so
    // the last two numbers change places in the expected box.
    c.top->SetSizeClamped(900, 2000, 560);
    EXPECT_EQ(PlacementOf(*c.top), (Placement6{0, 0, 0, 900, 560, 2000}));

    struct Expected {
        const char* name;
        Placement6 box;
    };
    const Expected boards[] = {
        {"左侧板", {0, 0, 0, 18, 560, 2000}},       {"右侧板", {882, 0, 0, 18, 560, 2000}},
        {"顶板", {18, 0, 1982, 864, 560, 18}},      {"底板", {18, 0, 0, 864, 560, 18}},
        {"背板", {18, 551, 18, 864, 9, 1964}},      {"门框", {0, 0, 0, 900, 20, 2000}},
        {"转角板", {0, 0, 1000, 900, 560, 18}},     {"抽屉", {18, 0, 100, 864, 540, 200}},
        {"中竖板", {441, 0, 18, 18, 560, 1964}},
    };
    for (const Expected& e : boards) {
        SCOPED_TRACE(e.name);
        const CCabinetPart* part = c.top->FindPartByName(e.name);
        if (!part) {  // groups are no parts of the walk
            for (std::size_t i = 0; i < c.top->ChildCount(); ++i) {
                if (c.top->Child(i)->placement.ObjectName == e.name)
                    part = c.top->Child(i);
            }
        }
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(PlacementOf(*part), e.box);
    }
    // A frame that fills the group takes the section width VW; one that does not keeps its own.
    EXPECT_EQ(c.frame->sw, 40);
    EXPECT_EQ(c.innerFrame->sw, 50);
    EXPECT_EQ(c.corner->cwidth, 300);
    EXPECT_EQ(c.corner->cdepth, 280);

    // The nested groups follow when their own passes run.
    c.drawer->UpdateVariables();
    // The drawer's W, H and D are now 900 - 36 = 864, 200 and 560 - 20 = 540, so its bottom board
    // measures 864 - 36 = 828 by 540 - 18 = 522. Positions stay local: the drawer's own x = 18 is
    // not added.
    EXPECT_EQ(PlacementOf(*c.drawer->FindPartByName("抽前板")), (Placement6{0, 0, 0, 864, 18, 200}));
    EXPECT_EQ(PlacementOf(*c.drawer->FindPartByName("抽底板")), (Placement6{18, 18, 0, 828, 522, 12}));
    c.middle->UpdateVariables();
    // A board turned about y by 30 degrees spans the slanted height; one at 90 does not.
    EXPECT_DOUBLE_EQ(c.middle->FindPartByName("斜板")->placement.SizeZ,
                     std::fabs(1964 / std::cos(30 * 0.01745327777777778)));
    // At 90 degrees the cosine is almost zero and the division used for the slanted board would
    // give an enormous height, so the plain formula result H = 2000 - 36 = 1964 is expected.
    EXPECT_EQ(c.middle->FindPartByName("直板")->placement.SizeZ, 1964);
}

// Each variable is limited on its own: in the second case W drops from 3000 to 2400 and D from 700
// to 600 while H keeps 100. The placement must follow the limited value, not the request.
TEST(CabinetEvaluationTest, SizeRequestIsClampedToTheVariableLimits)
{
    struct Case {
        std::array<double, 3> requested;
        std::array<double, 3> stored;  // W, H, D
    };
    const Case cases[] = {
        {{200, 2000, 560}, {300, 2000, 560}},  // below Min
        {{3000, 100, 700}, {2400, 100, 600}},  // above Max; H has no limits
        {{300, 9999, 600}, {300, 9999, 600}},  // on the limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested[0]);
        FormulaCabinet cabinet = MakeFormulaCabinet();
        cabinet.top->SetSizeClamped(c.requested[0], c.requested[1], c.requested[2]);
        double w = 0, h = 0, d = 0;
        ASSERT_TRUE(cabinet.top->GetVarValue("W", w) && cabinet.top->GetVarValue("H", h) &&
                    cabinet.top->GetVarValue("D", d));
        EXPECT_EQ((std::array<double, 3>{w, h, d}), c.stored);
        EXPECT_EQ(cabinet.top->placement.SizeX, c.stored[0]);
    }
}

TEST(CabinetEvaluationTest, LetterFreeFormulasWaitForAFullReevaluation)
{
    FormulaCabinet c = MakeFormulaCabinet();
    c.top->SetSizeClamped(900, 2000, 560);
    // This hand-made change tells the two passes apart: UpdateVariables skips a text without a
    // variable name and leaves the 50, while ReevaluateFromParent computes the constant again and
    // overwrites it.
    c.drawer->placement.PositionZ = 50;
    c.drawer->UpdateVariables();
    EXPECT_EQ(c.drawer->placement.PositionZ, 50);  // "100" names no variable
    EXPECT_EQ(c.drawer->placement.PositionX, 18);  // "TH" does
    double w = 0;
    ASSERT_TRUE(c.drawer->GetVarValue("W", w));
    EXPECT_EQ(w, 864);
    EXPECT_EQ(c.drawer->GetVarExp("W"), "W-2*TH");  // kept in step with the size formula
    c.drawer->ReevaluateFromParent();
    EXPECT_EQ(c.drawer->placement.PositionZ, 100);
}

TEST(CabinetEvaluationTest, BodyMembersTakeTheParentsVariablesAndSidePostsTheirTrimSizes)
{
    CGuiGroup cabinet;
    cabinet.GoodsType = "衣柜";
    cabinet.variables = {Var("W", 900), Var("TH", 18), Var("X", 5)};

    CGuiGroup* body = cabinet.AddChild(std::make_unique<CGuiGroup>());
    body->GoodsType = "柜体";
    body->fsx = "123";
    // One variable for each source: W also exists in the parent and takes its 900, K comes from
    // its expression with the parent's X as 5*2 = 10, and Q is unknown to the parent and keeps 7.
    // The size text "123" has no effect on a body member.
    body->variables = {Var("W", 1), Var("K", 0, "", "", "X*2"), Var("Q", 7)};
    body->UpdateVariables();
    double w = 0, k = 0, q = 0;
    ASSERT_TRUE(body->GetVarValue("W", w) && body->GetVarValue("K", k) && body->GetVarValue("Q", q));
    EXPECT_EQ((std::array<double, 3>{w, k, q}), (std::array<double, 3>{900, 10, 7}));
    EXPECT_EQ(body->GetVarExp("W"), "");  // members do not tie W to their own size formula
    EXPECT_EQ(body->placement.SizeX, 900);

    // A nested group of its parent's kind is a member too.
    CGuiGroup* same = cabinet.AddChild(std::make_unique<CGuiGroup>());
    same->GoodsType = "衣柜";
    EXPECT_TRUE(same->IsCabinetBodyMember());
    EXPECT_FALSE(cabinet.IsCabinetBodyMember());

    CGuiGroup* post = cabinet.AddChild(std::make_unique<CGuiGroup>());
    post->GoodsType = "侧饰柱";
    post->fsx = "TH*2";
    // The list names only W, yet TH and DH can be read from the post after its pass. Unlike a body
    // member, the post does use its size formula: TH*2 = 36.
    post->variables = {Var("W", 0)};
    post->UpdateVariables();
    double th = 0, dh = 0;
    ASSERT_TRUE(post->GetVarValue("TH", th) && post->GetVarValue("DH", dh) && post->GetVarValue("W", w));
    EXPECT_EQ((std::array<double, 3>{th, dh, w}), (std::array<double, 3>{18, 140, 36}));
    EXPECT_EQ(post->placement.SizeX, 36);
}

// Two levels are evaluated: the group becomes 1000 - 20 = 980 wide, and W/4 in its parts then uses
// that width, giving 245 and not 250. Parts placed by their edge stay at 245; those placed by
// their centre get half their width added, 245 + 100/2 = 295. For models the name decides: 挂衣杆 is
// centred, 拉手 is not.
TEST(CabinetEvaluationTest, WidthPassPlacesEachClassByItsReferencePoint)
{
    CGuiGroup cabinet;
    cabinet.variables = {Var("W", 1000)};
    CGuiGroup* group = cabinet.AddChild(std::make_unique<CGuiGroup>());
    group->fx = "10";
    group->fsx = "W-20";
    group->variables = {Var("W", 0)};
    struct Case {
        std::unique_ptr<CCabinetPart> part;
        const char* name;
        double positionX;
    };
    Case cases[] = {
        {std::make_unique<CPanelPart>(), "板", 295},  {std::make_unique<CHbarPart>(), "横条", 245},
        {std::make_unique<CVbarPart>(), "竖条", 245}, {std::make_unique<CLoftPart>(), "线条", 245},
        {std::make_unique<CModelPart>(), "拉手", 245}, {std::make_unique<CModelPart>(), "挂衣杆", 295},
    };
    std::vector<CCabinetPart*> parts;
    for (Case& c : cases) {
        c.part->placement.ObjectName = c.name;
        c.part->fx = "W/4";
        c.part->fsx = "100";
        // Ownership moves to the group, so c.part is null from here on. The raw pointers keep the
        // order of cases, which lets one index serve both lists below.
        parts.push_back(group->AddChild(std::move(c.part)));
    }
    // No variable is called nosuch, so the size formula fails and the width stays 77. The centre
    // is still worked out from that width: 3 + 38.5 = 41.5.
    CPanelPart* failing = group->AddPanel(77, 1, 1, 3, 0, 0);
    failing->fsx = "nosuch*2";

    group->UpdateWidths();
    EXPECT_EQ(group->placement.PositionX, 10);
    EXPECT_EQ(group->placement.SizeX, 980);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(parts[i]->placement.PositionX, cases[i].positionX);
        EXPECT_EQ(parts[i]->placement.SizeX, 100);
    }
    EXPECT_EQ(failing->placement.SizeX, 77);
    EXPECT_EQ(failing->placement.PositionX, 3 + 77.0 / 2);
}

// Each pass reads the formulas and symbols as they are now, however often the cabinet was
// evaluated before: a changed text, a renamed, added or removed variable all show.
TEST(CabinetEvaluationTest, RepeatedPassesFollowChangedFormulasAndSymbols)
{
    FormulaCabinet c = MakeFormulaCabinet();
    c.top->SetSizeClamped(900, 2000, 560);
    CCabinetPart* right = c.top->FindPartByName("右侧板");
    CCabinetPart* top = c.top->FindPartByName("顶板");
    ASSERT_TRUE(right && top);
    c.drawer->UpdateVariables();
    ASSERT_EQ(c.drawer->placement.SizeX, 864);

    // The numbers are the full results after a step, also where nothing should move. In the last
    // step W = 1000 and TH = 30 give 1000 - 30 - 1 = 969, 1000 - 60 = 940 and, for the drawer,
    // 1000/2 = 500.
    struct Step {
        const char* what;
        std::function<void()> change;
        double rightX;       // W-TH, or the changed text
        double topWidth;     // W-2*TH
        double drawerWidth;  // its W from "W-2*TH" over the cabinet's list
    };
    // The steps build on each other and must stay in this order. With TH at 25 the changed text
    // W-TH-1 gives 900 - 25 - 1 = 874 and W-2*TH gives 850; with TH at 30 they give 869 and 840.
    // While TH or W is missing, the results of the step before stand.
    const Step steps[] = {
        {"the text changed", [&] { right->fx = "W-TH-1"; }, 881, 864, 864},
        {"TH renamed: its formulas fail and keep their values", [&] { c.top->variables[3].NickName = "T2"; }, 881,
         864, 864},
        {"TH added again at the end", [&] { c.top->AddVar("TH", "TH", "", 25); }, 874, 850, 850},
        {"an earlier TH put first wins",
         [&] {
             // The first match in the list wins, so the 30 in front hides the 25 that is still at
             // the end.
             TemplateVarList vars{Var("TH", 30)};
             for (const TemplateVar& var : c.top->variables) vars.push_back(var);
             c.top->variables = vars;
         },
         869, 840, 840},
        {"W removed: its formulas fail",
         [&] {
             TemplateVarList vars;
             for (const TemplateVar& var : c.top->variables)
                 if (var.NickName != "W") vars.push_back(var);
             c.top->variables = vars;
         },
         869, 840, 840},
        {"the drawer's own formula changed", [&] { c.top->AddVar("W", "W", "", 1000); c.drawer->fsx = "W/2"; }, 969,
         940, 500},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        c.top->EvaluateFormulas();
        c.drawer->UpdateVariables();
        EXPECT_EQ(right->placement.PositionX, step.rightX);
        EXPECT_EQ(top->placement.SizeX, step.topWidth);
        double width = 0;
        ASSERT_TRUE(c.drawer->GetVarValue("W", width));
        EXPECT_EQ(width, step.drawerWidth);
        EXPECT_EQ(c.drawer->placement.SizeX, step.drawerWidth);
    }
}

// Siblings repeat most formulas; each still gets what its own text gives over the group's
// variables: a failing text leaves each part's own value, and rand() draws anew for each.
TEST(CabinetEvaluationTest, SiblingsRepeatingATextEachTakeItsResult)
{
    CGuiGroup group;
    group.variables = {Var("W", 900), Var("TH", 18)};
    const std::array<const char*, 6> repeated = {"TH", "0", "0", "W-2*TH", "X", "rand(0,1000)"};
    // The same rand call with blanks and a line break in its text, which must still draw. If it
    // failed, both boards using it would keep the same default height, and the inequality check at
    // the end would catch that.
    const std::array<const char*, 6> other = {"W", "0", "0", "W-2*TH", "X", "r and\n(0, 1000)"};
    std::vector<CPanelPart*> parts{AddFormulaPart<CPanelPart>(group, "甲", repeated),
                                   AddFormulaPart<CPanelPart>(group, "乙", repeated),
                                   AddFormulaPart<CPanelPart>(group, "丙", other),
                                   AddFormulaPart<CPanelPart>(group, "丁", other),
                                   AddFormulaPart<CPanelPart>(group, "戊", repeated)};
    // X names no variable, so fsy fails for each board. Different starting values reveal a size
    // carried over from a sibling, which equal ones would hide.
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i]->placement.SizeY = 5.0 + static_cast<double>(i);
    group.EvaluateFormulas();

    const double expectedX[] = {18, 18, 900, 900, 18};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->placement.ObjectName);
        EXPECT_EQ(parts[i]->placement.PositionX, expectedX[i]);
        EXPECT_EQ(parts[i]->placement.SizeX, 864);
        EXPECT_EQ(parts[i]->placement.SizeY, 5.0 + static_cast<double>(i));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(parts[i]->placement.SizeZ, parts[j]->placement.SizeZ);
    }
}

}  // namespace
}  // namespace lib3d
