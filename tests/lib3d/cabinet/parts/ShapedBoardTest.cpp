// Sweeps, shaped panels and cut boards: loft paths and their texts, the loft frame's path and
// build state, the corner and arc panel outlines, notches round columns and beams and splits.
#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/parts/CCArcPanelPart.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

void SizeBoard(CCabinetPart& part, double x, double y, double z)
{
    part.placement.SizeX = x;
    part.placement.SizeY = y;
    part.placement.SizeZ = z;
}

// Reduces an outline to its coordinates, so comparisons leave out radii and formula texts.
std::vector<std::pair<double, double>> Points(const Shape& shape)
{
    std::vector<std::pair<double, double>> points;
    for (const ShapeVertex& v : shape)
        points.emplace_back(v.x, v.y);
    return points;
}

// The arcs' steps as the stored outlines use them.
constexpr double kStep = 0.0981746875;
// Sixteen times kStep, and about 1.3e-6 short of a true quarter turn. At radius 400 that moves an
// arc's end by about 0.0005, far beyond the 1e-9 tolerance, so the expected values must be built
// from these constants and not from pi.
constexpr double kQuarter = 1.570795;

void ExpectNear(const Vec3d& actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
    EXPECT_EQ(actual.z, 0);
}

TEST(ShapedBoardTest, LoftPathLengthAndText)
{
    CLoftPart loft;
    // The 10 is not the length of the sweep: the text below writes size=1500, taken from the path,
    // in its place. Without path points the length is 0.
    SizeBoard(loft, 10, 40, 60);
    EXPECT_EQ(loft.GetPathLength(), 0);
    loft.PathPoints = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}};
    for (int type : {0, 1, 2, 4, 5}) {
        loft.PathType = type;
        EXPECT_EQ(loft.GetPathLength(), 1500) << type;
    }
    loft.PathType = 3;
    // Type 3 closes the path, adding the way from the last point to the first: 1000 + 500 +
    // 1118.03. The other types measure the open path.
    EXPECT_DOUBLE_EQ(loft.GetPathLength(), 1500 + std::hypot(1000, 500));
    loft.PathType = 0;
    loft.sectwidth = 40;
    loft.sectfile = "\\定制产品\\角线\\a.xml";
    EXPECT_EQ(loft.GetParamString(),
              "classname=loft&objectname=&position=0,0,0&rotation=0,0,0&size=1500,40,60"
              "&fx=&fy=&fz=&fsx=&fsy=&fsz=&matdir=0&sectwidth=40&sectfile=\\定制产品\\角线\\a.xml");
    EXPECT_EQ(loft.GetPivotOffset(), (Vec3d{0, 0, 60}));
}

TEST(ShapedBoardTest, LoftFramePathAndBuildState)
{
    CLoftFramePart frame;
    SizeBoard(frame, 800, 50, 2000);
    // Starts with a stray point to show that BuildPath replaces the contents.
    std::vector<Vec3d> path{{1, 1, 1}};
    ASSERT_TRUE(frame.BuildPath(path));
    // With no pathdata set, BuildPath fills in a default: up one side, across the top and down the
    // other. The path is centred in x, 0 to 800 becoming -400 to 400, while pathdata keeps the
    // uncentred values. The height is the path's y.
    EXPECT_EQ(path, (std::vector<Vec3d>{{-400, 0, 0}, {-400, 2000, 0}, {400, 2000, 0}, {400, 0, 0}}));
    EXPECT_EQ(Points(frame.pathdata),
              (std::vector<std::pair<double, double>>{{0, 0}, {0, 2000}, {800, 2000}, {800, 0}}));

    // A repeated first point leaves the path and stays in pathdata.
    frame.pathdata.push_back(frame.pathdata.front());
    ASSERT_TRUE(frame.BuildPath(path));
    EXPECT_EQ(path.size(), 4u);
    EXPECT_EQ(frame.pathdata.size(), 5u);

    // A path without height builds nothing.
    CLoftFramePart flat;
    SizeBoard(flat, 800, 50, 2000);
    ShapeVertex a;
    ShapeVertex b;
    b.x = 100;
    // Both points have y 0. The path still holds four points from the frame above, so the empty
    // result shows that a failed build clears it, unlike LoadSection, which leaves its output
    // alone.
    flat.pathdata = {a, b};
    EXPECT_FALSE(flat.BuildPath(path));
    EXPECT_TRUE(path.empty());

    EXPECT_EQ(frame.GetParamString(), "classname=loftframe&objectname=&position=0,0,0&rotation=0,0,0&size=800,50,2000"
                                      "&fx=&fy=&fz=&fsx=&fsy=&fsz=&matdir=0&sectwidth=50"
                                      "&shape=0,0,0,,,;0,2000,0,,,;800,2000,0,,,;800,0,0,,,;0,0,0,,,&sectfile=");
    // ClosePath is written when it is false; the text above, with the flag still true, has no such
    // key.
    frame.ClosePath = false;
    frame.sectfile = "\\f.xml";
    EXPECT_TRUE(frame.GetParamString().ends_with("800,0,0,,,;0,0,0,,,&ClosePath=0&sectfile=\\f.xml"));

    // Each save makes the current state the new reference, so the checks that follow measure one
    // change at a time. Coordinates' formula texts are not compared: setting xExp goes unnoticed,
    // while a radius, a removed vertex or a switched ClosePath counts as a change.
    frame.SaveBuildState();
    EXPECT_FALSE(frame.BuildStateChanged());
    frame.pathdata[1].xExp = "W-10";
    EXPECT_FALSE(frame.BuildStateChanged());
    frame.pathdata[1].r = 30;
    EXPECT_TRUE(frame.BuildStateChanged());
    frame.SaveBuildState();
    frame.sw = 60;
    EXPECT_TRUE(frame.BuildStateChanged());
    frame.SaveBuildState();
    frame.pathdata.pop_back();
    EXPECT_TRUE(frame.BuildStateChanged());
    frame.SaveBuildState();
    frame.ClosePath = true;
    EXPECT_TRUE(frame.BuildStateChanged());
}

TEST(ShapedBoardTest, CornerPanelCorners)
{
    CCornerPanelPart panel;
    SizeBoard(panel, 600, 600, 18);
    panel.cwidth = 200;
    panel.cdepth = 300;
    struct Case {
        const char* side;
        std::array<Vec3d, 6> corners;
    };
    // The panel is centred, so it spans -300 to 300 both ways. The missing block is 200 wide, x
    // 100 to 300, and 300 deep, y 0 to 300. On the left it spans x -300 to -100.
    const std::array<Vec3d, 6> right{
        {{-300, -300, 0}, {300, -300, 0}, {300, 0, 0}, {100, 0, 0}, {100, 300, 0}, {-300, 300, 0}}};
    const Case cases[] = {
        {"right", right},
        {"", right},
        {"RIGHT", right},
        {"left", {{{-300, -300, 0}, {300, -300, 0}, {300, 300, 0}, {-100, 300, 0}, {-100, 0, 0}, {-300, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // The comparison is exact and only "left" mirrors; an empty text and "RIGHT" both give the
        // right-hand outline.
        panel.Side = c.side;
        panel.BuildOutline();
        EXPECT_EQ(panel.Corners, c.corners);
    }
}

TEST(ShapedBoardTest, ArcPanelOutlines)
{
    CArcPanelPart wide;
    SizeBoard(wide, 1000, 400, 18);
    wide.BuildOutline();
    // The arc's radius is the depth, 400, about (100, -200). Steps 0 to 16 give 17 points at
    // indices 1 to 17, between the two left corners.
    ASSERT_EQ(wide.Outline.size(), 19u);
    ExpectNear(wide.Outline[0], -500, -200);
    ExpectNear(wide.Outline[1], 500, -200);
    ExpectNear(wide.Outline[9], std::cos(8 * kStep) * 400 + 100, std::sin(8 * kStep) * 400 - 200);
    // The short quarter turn shows in x, about 0.0005 past 100, but hardly in y: the sine is so
    // flat there that 200 holds within the tolerance.
    ExpectNear(wide.Outline[17], std::cos(kQuarter) * 400 + 100, 200);
    ExpectNear(wide.Outline[18], -500, 200);
    wide.Side = "left";
    wide.BuildOutline();
    ExpectNear(wide.Outline[1], -500, -200);
    ExpectNear(wide.Outline[18], 500, 200);

    CArcPanelPart square;
    SizeBoard(square, 400, 400, 18);
    square.BuildOutline();
    // With width equal to depth the arc already ends at the far corner, so that corner is not
    // added again and one point fewer remains.
    ASSERT_EQ(square.Outline.size(), 18u);
    ExpectNear(square.Outline[17], std::cos(kQuarter) * 400 - 200, 200);
}

TEST(ShapedBoardTest, HalfRoundPanelOutlines)
{
    CCArcPanelPart panel;
    SizeBoard(panel, 1500, 400, 18);
    panel.BuildOutline();
    // The two 1300 long edges split in two; the 33 arc points and the two corners stay.
    ASSERT_EQ(panel.Outline.size(), 37u);
    ExpectNear(panel.Outline[0], -750, -200);
    ExpectNear(panel.Outline[1], -100, -200);
    ExpectNear(panel.Outline[2], 550, -200);
    ExpectNear(panel.Outline[18], std::sin(16 * kStep) * 200 + 550, -200 * std::cos(16 * kStep));
    // The arc's last point lies slightly beyond x 550, so the midpoint at index 35 has to be
    // worked out from this value.
    const double endX = std::sin(32 * kStep) * 200 + 550;
    const double endY = -200 * std::cos(32 * kStep);
    ExpectNear(panel.Outline[34], endX, endY);
    ExpectNear(panel.Outline[35], (endX - 750) / 2, (endY + 200) / 2);
    ExpectNear(panel.Outline[36], -750, 200);

    CCArcPanelPart narrow;
    SizeBoard(narrow, 200, 400, 18);
    narrow.BuildOutline();
    // The width equals the radius, so the arc starts and ends on the left corners and there is no
    // straight edge to add or split.
    ASSERT_EQ(narrow.Outline.size(), 33u);
    ExpectNear(narrow.Outline[0], -100, -200);
    ExpectNear(narrow.Outline[16], std::sin(16 * kStep) * 200 - 100, -200 * std::cos(16 * kStep));
}

TEST(ShapedBoardTest, StepPanelOutlines)
{
    CLArcPanelPart panel;
    SizeBoard(panel, 800, 600, 18);
    // This outline starts at the corner (0, 0) and is not centred, unlike the corner and arc
    // panels above.
    EXPECT_EQ(panel.GetPivotOffset(), (Vec3d{}));
    panel.BuildOutline();
    // No step given: it starts from 0.
    EXPECT_EQ(panel.Outline,
              (std::vector<Vec3d>{{0, 0, 0}, {800, 0, 0}, {800, 0, 0}, {0, 0, 0}, {0, 600, 0}, {0, 600, 0}}));
    panel.lx = 300;
    panel.ly = 200;
    panel.BuildOutline();
    EXPECT_EQ(panel.Outline,
              (std::vector<Vec3d>{{0, 0, 0}, {800, 0, 0}, {800, 200, 0}, {300, 200, 0}, {300, 600, 0}, {0, 600, 0}}));
    // Mirrors by x to 800 - x and keeps the order of the points: the inner corner at 300 moves to
    // 500.
    panel.Side = "left";
    panel.BuildOutline();
    EXPECT_EQ(panel.Outline,
              (std::vector<Vec3d>{{800, 0, 0}, {0, 0, 0}, {0, 200, 0}, {500, 200, 0}, {500, 600, 0}, {800, 600, 0}}));

    panel.Side = "right";
    panel.r1 = 50;
    panel.r2 = 40;
    panel.r3 = 30;
    panel.BuildOutline();
    // Three of the six corners are replaced by 11 points each: indices 2 to 12, 13 to 23 and 24 to
    // 34. The sharp corners are 0, 1 and 35.
    ASSERT_EQ(panel.Outline.size(), 3u + 3 * 11);
    ExpectNear(panel.Outline[2], 800, 160);    // the outer corner from (W, ly - r2)
    // ... round to (W - r2, ly), a quarter of the stored step short.
    ExpectNear(panel.Outline[12], 760 + 40 * std::cos(kQuarter), 160 + 40 * std::sin(kQuarter));
    ExpectNear(panel.Outline[13], 350, 200);  // the inner corner from (lx + r1, ly)
    ExpectNear(panel.Outline[23], 350 - 50 * std::sin(kQuarter), 250 - 50 * std::cos(kQuarter));
    ExpectNear(panel.Outline[24], 300, 570);  // the outer corner from (lx, D - r3)
    ExpectNear(panel.Outline[34], 270 + 30 * std::cos(kQuarter), 570 + 30 * std::sin(kQuarter));
    ExpectNear(panel.Outline[35], 0, 600);
}

TEST(ShapedBoardTest, NotchesRoundColumnsAndBeams)
{
    CGuiGroup group;
    CPanelPart* shelf = group.AddPanel(800, 500, 18, 10, 20, 300);
    shelf->placement.ObjectName = "层板";
    shelf->fsx = "W-36";
    using Outline = std::vector<std::pair<double, double>>;
    struct ShelfCase {
        int mode;
        Outline outline;
    };
    // A block of 200 by 300 is taken from the low y edge, at low x for mode 0 and at high x for
    // mode 1, where it starts at 800 - 200 = 600.
    const ShelfCase shelves[] = {
        {0, {{200, 300}, {200, 0}, {800, 0}, {800, 500}, {0, 500}, {0, 300}}},
        {1, {{0, 0}, {600, 0}, {600, 300}, {800, 300}, {800, 500}, {0, 500}}},
    };
    for (const ShelfCase& c : shelves) {
        SCOPED_TRACE(c.mode);
        // The notched board is a new part that the caller owns. It copies name, position, sizes
        // and formulas and points to the same parent, while the shelf stays as it was, so both
        // modes can start from it.
        std::unique_ptr<CCabinetPart> notched = shelf->NotchBoardForColumn(c.mode, 200, 300);
        auto* bar = dynamic_cast<CVbarPart*>(notched.get());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(Points(bar->shapedata), c.outline);
        EXPECT_EQ(bar->placement.ObjectName, "层板");
        EXPECT_EQ(bar->placement.PositionX, 10);
        EXPECT_EQ(bar->placement.SizeZ, 18);
        EXPECT_EQ(bar->fsx, "W-36");
        EXPECT_EQ(bar->parent, &group);
        std::vector<Vec3d> section;
        EXPECT_TRUE(bar->LoadSection(section));
    }
    // A null result has two meanings: here nothing was changed, but further down it also comes
    // back when the board itself was resized. Callers must look at the sizes to tell the two
    // apart.
    EXPECT_EQ(shelf->NotchBoardForColumn(2, 200, 300), nullptr);
    EXPECT_EQ(shelf->NotchBoardForColumn(0, 800, 300), nullptr);  // as wide as the board
    EXPECT_EQ(shelf->NotchBoardForColumn(0, 200, 500), nullptr);
    EXPECT_EQ(shelf->placement.SizeX, 800);
    EXPECT_EQ(shelf->placement.SizeY, 500);
    // Under a beam a shelf loses the beam's depth at the back.
    EXPECT_EQ(shelf->NotchBoardForBeam(100, 120), nullptr);
    // 500 - 120 = 380, and the board starts 120 further on, at 20 + 120 = 140.
    EXPECT_EQ(shelf->placement.SizeY, 380);
    EXPECT_EQ(shelf->placement.PositionY, 140);

    struct BackCase {
        int mode;
        double a;
        double width;
        double x;
    };
    // A board thin along y is shortened in place and needs no notch. Taking 200 off leaves 600,
    // and the start moves to 200 when the low x end goes. A column as wide as the board changes
    // nothing.
    const BackCase backs[] = {{0, 200, 600, 200}, {1, 200, 600, 0}, {0, 800, 800, 0}};
    for (const BackCase& c : backs) {
        SCOPED_TRACE(c.mode);
        CPanelPart back;
        SizeBoard(back, 800, 18, 2000);
        EXPECT_EQ(back.NotchBoardForColumn(c.mode, c.a, 300), nullptr);
        EXPECT_EQ(back.placement.SizeX, c.width);
        EXPECT_EQ(back.placement.PositionX, c.x);
    }
    CPanelPart back;
    SizeBoard(back, 800, 18, 2000);
    EXPECT_EQ(back.NotchBoardForBeam(300, 50), nullptr);
    EXPECT_EQ(back.placement.SizeZ, 1700);

    CPanelPart side;
    SizeBoard(side, 18, 500, 2000);
    EXPECT_EQ(side.NotchBoardForColumn(1, 100, 200), nullptr);
    // A side board gives way in depth: 500 - 200 = 300, starting at 200.
    EXPECT_EQ(side.placement.SizeY, 300);
    EXPECT_EQ(side.placement.PositionY, 200);

    CPanelPart tall;
    SizeBoard(tall, 18, 500, 2000);
    // The beam is 200 deep and the board 500, so one upper corner is cut out. That outline lies in
    // y and z, which is why the new part is an hbar.
    std::unique_ptr<CCabinetPart> stepped = tall.NotchBoardForBeam(300, 200);
    auto* hbar = dynamic_cast<CHbarPart*>(stepped.get());
    ASSERT_NE(hbar, nullptr);
    EXPECT_EQ(Points(hbar->shapedata),
              (Outline{{0, 0}, {500, 0}, {500, 2000}, {200, 2000}, {200, 1700}, {0, 1700}}));
    EXPECT_EQ(tall.placement.SizeZ, 2000);
    // A beam deeper than the board lowers the whole board to 2000 - 300 = 1700. The next beam
    // would take all of that height, so it is ignored.
    EXPECT_EQ(tall.NotchBoardForBeam(300, 600), nullptr);
    EXPECT_EQ(tall.placement.SizeZ, 1700);
    EXPECT_EQ(tall.NotchBoardForBeam(1700, 100), nullptr);
    EXPECT_EQ(tall.placement.SizeZ, 1700);
}

TEST(ShapedBoardTest, SplitLeavesAGap)
{
    CGuiGroup group;
    group.variables.push_back(MakeTemplateVar("W", 1000));
    CPanelPart* board = group.AddPanel(1000, 18, 400, 0, 0, 0);
    board->fsx = "W";
    board->fx = "0";
    // Axis 1 cuts along x. The board keeps 0 to 400, the gap takes 18, and the returned piece gets
    // 1000 - 418 = 582. Both width formulas are cleared, since "W" would stretch either piece back
    // to 1000, and the new start is also written as the formula "418".
    std::unique_ptr<CCabinetPart> right = board->SplitBarAt(1, 400, 18);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(board->placement.SizeX, 400);
    EXPECT_EQ(board->fsx, "");
    EXPECT_EQ(right->placement.SizeX, 582);
    EXPECT_EQ(right->placement.PositionX, 418);
    EXPECT_EQ(right->fx, "418");
    EXPECT_EQ(right->fsx, "");
    EXPECT_NE(dynamic_cast<CPanelPart*>(right.get()), nullptr);

    // Cuts that leave a piece without length, or along another axis, change nothing.
    struct Case {
        int axis;
        double at;
        double gap;
    };
    // With 390 and a gap of 10 the second piece would be exactly 0 long, and with 395 it would be
    // -5. A cut at 0 or below leaves no first piece.
    const Case refused[] = {{1, 0, 18}, {1, -50, 18}, {1, 390, 10}, {1, 395, 10}, {1, 500, 0}, {2, 200, 18}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.at);
        CPanelPart piece;
        SizeBoard(piece, 400, 18, 400);
        piece.fsx = "W";
        EXPECT_EQ(piece.SplitBarAt(c.axis, c.at, c.gap), nullptr);
        EXPECT_EQ(piece.placement.SizeX, 400);
        // The formula must survive as well: a refusal has to be decided before the board is
        // touched.
        EXPECT_EQ(piece.fsx, "W");
    }
}

}  // namespace
}  // namespace lib3d
