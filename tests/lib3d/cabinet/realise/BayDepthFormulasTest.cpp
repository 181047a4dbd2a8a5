// The back panel's front face as a formula, from whichever of its own formulas it has, and the
// depth formula of a part in front of it, with the corner cabinets' suffix.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/realise/BayDepthFormulas.h"

#include <gtest/gtest.h>

namespace lib3d::test {
namespace {

// Feeds MakeBayDepthFormulas a loose back panel, a composition or null for either, and compares
// the formula texts it returns. The first test varies the panel's position and depth, each as a
// number or a formula; the second passes no panel, so that only the suffix taken from the
// composition can change the result.
TEST(BayDepthFormulasTest, BackFaceFormulaFollowsTheBackPanelsFormulas)
{
    struct Case {
        const char* what;
        double y;
        double depth;
        const char* fy;
        const char* fsy;
        const char* backFace;
        const char* depthFormula;
    };
    // A missing formula is replaced by its number: 18 deep 5 with only fy gives "BD+5". At
    // position 0 without fy the position term drops out and the depth formula falls back to
    // "D-BD-GD". Otherwise the sum goes in brackets, since D-GD-BD+5 would add the 5 instead of
    // taking it off.
    const Case cases[] = {
        {"both", 18, 18, "BD", "T", "BD+T", "D-GD-(BD+T)"},
        {"only fy", 18, 5, "BD", "", "BD+5", "D-GD-(BD+5)"},
        {"only fsy, forward", 20, 5, "", "T", "20+T", "D-GD-(20+T)"},
        {"only fsy, at the back", 0, 5, "", "T", "T", "D-BD-GD"},
        {"neither", 20, 5, "", "", "25", "D-GD-(25)"},
        {"neither, at the back", 0, 18, "", "", "18", "D-BD-GD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPanelPart back;
        back.placement.PositionY = c.y;
        back.placement.SizeY = c.depth;
        back.fy = c.fy;
        back.fsy = c.fsy;
        const BayDepthFormulas values = MakeBayDepthFormulas(&back, nullptr);
        EXPECT_DOUBLE_EQ(values.backY, c.y);
        EXPECT_DOUBLE_EQ(values.backFace, c.y + c.depth);
        EXPECT_EQ(values.backFaceFormula, c.backFace);
        EXPECT_EQ(values.depthFormula, c.depthFormula);
    }

    // Without a back panel the face is at 0 with no formula, yet the depth formula is still
    // usable.
    const BayDepthFormulas none = MakeBayDepthFormulas(nullptr, nullptr);
    EXPECT_DOUBLE_EQ(none.backFace, 0.0);
    EXPECT_EQ(none.backFaceFormula, "");
    EXPECT_EQ(none.depthFormula, "D-BD-GD");
}

TEST(BayDepthFormulasTest, CornerCabinetsAddTheirSideToTheDepth)
{
    struct Case {
        const char* kind;
        const char* name;
        const char* depthFormula;
    };
    // Both kind and name decide: the last case has the right-hand sign in its name but is no
    // corner cabinet, so it gets no suffix.
    const Case cases[] = {
        {"转角柜", "右转角柜", "D-BD-GD-TR"},
        {"转角柜", "左转角柜", "D-BD-GD-TL"},
        {"转角柜", "左右转角柜", "D-BD-GD-TR"},  // the right side is looked for first
        {"转角柜", "转角柜", "D-BD-GD"},
        {"整体衣柜", "右柜", "D-BD-GD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CComposeGroup composition;
        composition.GoodsType = c.kind;
        composition.placement.ObjectName = c.name;
        EXPECT_EQ(MakeBayDepthFormulas(nullptr, &composition).depthFormula, c.depthFormula);
    }
}

}  // namespace
}  // namespace lib3d::test
