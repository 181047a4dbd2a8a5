// The ring, polygon, circle, circle ring and diamond drawn through the canvas in canvas pixels:
// the geometry each tool makes, what it refuses to add, hit tests, scaling and copies.
#include "tests/paving/CanvasFixture.h"

#include "paving/model/TCircleRegion.h"
#include "paving/model/TCircleRingRegion.h"
#include "paving/model/TDiamondRegion.h"
#include "paving/model/TDimension.h"
#include "paving/model/TPlineRegion.h"
#include "paving/model/TRectRingRegion.h"
#include "paving/tools/TRectRingRegionOP.h"

namespace tests::paving {
namespace {

// Plays clicks and pointer moves into an armed tool on the fixture's canvas, then checks the
// unfinished shape in TempObjects and the finished one in Objects. A click fixes a step and the
// moves between clicks shape the next one, so many finishing clicks land on (0, 0): the geometry
// comes from the last move, not from the click's own position. Finished shapes stay on the canvas
// until a new Scene, which is why some tests rebuild it for each case and others count objects
// across cases. A few tests skip the tools and set a shape's points directly.
class ShapeToolTest : public CanvasFixture {
protected:
    // The cast is unchecked, so T must be the real type of the object at that index. The shape
    // being drawn sits at index 0 and its dimensions follow; at() throws when no such temporary
    // object exists. Use the reference only while the shape is still being drawn.
    template <class T>
    T& Drawn(std::size_t i = 0)
    {
        return static_cast<T&>(*canvas->TempObjects.at(i));
    }
    // The index counts from the start of TempObjects, so the shape itself takes 0 and the
    // measurements read by these tests are at 1 and 2.
    const TDimension& Dimension(std::size_t i) { return Drawn<TDimension>(i); }
};

TEST_F(ShapeToolTest, RingWidthFollowsThePointerInsideOrOutside)
{
    // Rectangle (160,160) to (260,220). Inside, the nearest edge sets the width: pointer (170,180)
    // is 10 from the left and 20 from the top, so the inner corner moves in by 10 to (170,170).
    // Outside at (150,140) the distances are 10 and 20 and the larger one counts, giving (140,140)
    // and a second rectangle grown by 20 on every side.
    const struct {
        QPoint pointer;
        QPoint inner;
        QRect second;
        QRect bounds;
    } cases[] = {
        {{170, 180}, {170, 170}, {170, 170, 80, 40}, {160, 160, 100, 60}},
        {{150, 140}, {140, 140}, {140, 140, 140, 100}, {140, 140, 140, 100}},
        // Beside the left edge: the larger of the two nearer distances, 30, not 10.
        {{150, 190}, {130, 130}, {130, 130, 160, 120}, {130, 130, 160, 120}},
        // Outwards no farther than the surface's nearest edge, 160 pixels from the rectangle.
        {{150, -300}, {0, 0}, {0, 0, 420, 380}, {0, 0, 420, 380}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << "," << c.pointer.y());
        // A fresh scene for each case keeps the object count at 1 and the number in the name at 1.
        Scene(600, 400, 1.0f);
        TManagerWD& tool = Arm("rectringregion");
        tool.MouseDown(ButtonLeft, 160, 160);
        tool.MouseMove(0, 260, 220);
        tool.MouseDown(ButtonLeft, 260, 220);
        EXPECT_EQ(tool.State, TRectRingRegionOP::ToolRingWidth);
        tool.MouseMove(0, c.pointer.x(), c.pointer.y());
        const auto& ring = Drawn<TRectRingRegion>();
        EXPECT_EQ(ring.InnerCorner, c.inner);
        EXPECT_EQ(ring.SecondRect(), c.second);
        EXPECT_EQ(ring.Bounds, c.bounds);
        // QRect::right() is left + width - 1, so one is added to reach the geometric edge: 160 +
        // 100 = 260 in the first case.
        EXPECT_EQ(Dimension(1).ToPoint, QPoint(c.bounds.right() + 1, c.bounds.top()));
        tool.MouseDown(ButtonLeft, 0, 0);
        ASSERT_EQ(canvas->Objects.size(), 1u);
        EXPECT_EQ(canvas->Objects[0]->Name, "矩形环区域1");
        EXPECT_EQ(tool.State, ToolReady);
    }
}

TEST_F(ShapeToolTest, RingHoleDoesNotHitAndADegenerateRingIsNeitherSizedNorAdded)
{
    TManagerWD& tool = Arm("rectringregion");
    Click({0, 0});
    MoveTo({100, 60});
    Click({100, 60});
    MoveTo({100, 30});  // on the outline: nothing
    EXPECT_EQ(Drawn<TRectRingRegion>().InnerCorner, QPoint(0, 0));
    // Left edge 10 away, top edge 20 away: the width is 10 and the hole spans (10,10) to (90,50).
    // That puts (5,30) in the band and (50,30) in the hole.
    MoveTo({10, 20});
    Click({0, 0});
    const auto& ring = static_cast<const TRectRingRegion&>(*canvas->Objects.at(0));
    EXPECT_TRUE(ring.HitTest(5, 30));
    EXPECT_FALSE(ring.HitTest(50, 30));  // the hole
    EXPECT_FALSE(ring.HitTest(150, 30));

    // A first rectangle without height: the width step has no edge lines and the ring is dropped.
    Click({200, 200});
    // No move comes between the two clicks, so both corners are (200,200). The tool still goes
    // through the width step and returns to ready, but the object count stays at the one ring
    // added before.
    Click({200, 200});
    MoveTo({210, 230});
    EXPECT_EQ(Drawn<TRectRingRegion>().InnerCorner, QPoint(200, 200));
    Click({0, 0});
    EXPECT_EQ(canvas->Objects.size(), 1u);
    EXPECT_EQ(tool.State, ToolReady);
}

TEST_F(ShapeToolTest, PolygonSnapsOntoItsFirstVertexWithinFiftyPixels)
{
    TManagerWD& tool = Arm("plineregion");
    const QPoint a(100, 100), b(300, 100), c(300, 300);
    Click(a);
    // About 22 pixels from the first vertex, well within reach, so only the vertex count prevents
    // the snap here.
    MoveTo({120, 110});  // two vertices never snap
    EXPECT_EQ(Drawn<TPlineRegion>().Closing, 0);
    MoveTo(b);
    Click(b);
    MoveTo(c);
    Click(c);
    auto& polygon = Drawn<TPlineRegion>();
    // The limit is strict: 49 snaps and 50 does not. (130,140) lies 30 and 40 away, exactly 50,
    // while (130,139) is about 49.2 away.
    const struct {
        QPoint pointer;
        bool snaps;
    } cases[] = {{{149, 100}, true}, {{150, 100}, false}, {{130, 139}, true}, {{130, 140}, false}};
    for (const auto& p : cases) {
        MoveTo(p.pointer);
        EXPECT_EQ(polygon.Closing == 1, p.snaps) << p.pointer.x() << "," << p.pointer.y();
        // The last vertex follows the pointer; while snapped it takes the first vertex's exact
        // position, so the outline closes without a gap.
        EXPECT_EQ(polygon.Vertices.back(), p.snaps ? a : p.pointer);
    }
    // The measurement runs from the moving vertex back to the last clicked one, c, and not to the
    // first vertex.
    EXPECT_EQ(Dimension(1).FromPoint, QPoint(130, 140));
    // While snapped, a red ring of diameter 100 around the first vertex.
    MoveTo({120, 120});
    // Takes the strongest red-minus-green value in a 3 x 3 block, so a line drawn a pixel off or
    // blended at its edge still counts. White and grey score 0. The points probed below lie 50
    // pixels under and over the first vertex, on the ring's rim.
    const auto reddest = [this](QPoint at) {
        int best = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = canvas->CanvasBitmap.pixelColor(at + QPoint(dx, dy));
                best = std::max(best, c.red() - c.green());
            }
        return best;
    };
    EXPECT_GT(reddest({100, 150}), 100);
    EXPECT_GT(reddest({100, 50}), 100);
    MoveTo({130, 140});
    EXPECT_LT(reddest({100, 150}), 20);
    EXPECT_EQ(Dimension(1).ToPoint, c);
    MoveTo({120, 120});
    Click({120, 120});
    ASSERT_EQ(canvas->Objects.size(), 1u);
    const auto& added = static_cast<const TPlineRegion&>(*canvas->Objects[0]);
    // Clicking while snapped finishes the polygon and keeps the closing vertex, so the first point
    // is stored twice.
    EXPECT_EQ(added.Vertices, (std::vector<QPoint>{a, b, c, a}));
    EXPECT_EQ(added.Name, "多边形区域1");
    EXPECT_EQ(added.Bounds, QRect(100, 100, 200, 200));
    EXPECT_EQ(tool.State, ToolReady);
}

TEST_F(ShapeToolTest, RightClicksStartAPolygonAndFinishItAtOnce)
{
    Arm("plineregion");
    Click({100, 100}, ButtonRight);  // starts it, and does not finish it with the next click
    MoveTo({200, 100});
    Click({200, 100});
    EXPECT_TRUE(canvas->Objects.empty());
    MoveTo({200, 250});
    // The right click lands on (400,400), yet the last vertex stays at (200,250) where the pointer
    // last moved. Finished this way, the outline is stored without a repeated first vertex.
    Click({400, 400}, ButtonRight);
    ASSERT_EQ(canvas->Objects.size(), 1u);
    EXPECT_EQ(static_cast<const TPlineRegion&>(*canvas->Objects[0]).Vertices,
              (std::vector<QPoint>{{100, 100}, {200, 100}, {200, 250}}));
}

TEST_F(ShapeToolTest, EveryShapePulledFarPastTheSurfaceStaysOnIt)
{
    // Each drawn with its clicks and moves (a move before every click), some points far off the
    // 600 x 400 surface; the right button ends the polygon.
    const struct {
        const char* type;
        std::vector<QPoint> clicks;
        QRect expected;
    } cases[] = {
        {"region", {{500, 300}, {900, 700}}, {500, 300, 100, 100}},
        {"circleregion", {{500, 300}, {900, 900}}, {402, 202, 196, 196}},
        {"circleringregion", {{500, 300}, {520, 300}, {2000, 300}}, {400, 200, 200, 200}},
        {"rectringregion", {{400, 250}, {550, 350}, {-500, -500}}, {350, 200, 250, 200}},
        {"diamondregion", {{550, 300}, {-100, 1000}}, {500, 200, 100, 200}},
        {"plineregion", {{500, 300}, {900, 300}, {900, -900}}, {500, 0, 100, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Scene(600, 400, 1.0f);
        Arm(c.type);
        for (const QPoint& at : c.clicks) {
            MoveTo(at);
            Click(at);
        }
        // The type is a plain char pointer, so it is wrapped in a string_view to compare the text
        // and not the addresses.
        if (std::string_view(c.type) == "plineregion")
            Click({0, 0}, ButtonRight);
        ASSERT_EQ(canvas->Objects.size(), 1u);
        const QRect bounds = canvas->Objects[0]->Bounds;
        EXPECT_EQ(bounds, c.expected) << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
        // One more than the surface size each way, so that coordinates 600 and 400 themselves
        // count as on the surface.
        EXPECT_TRUE(QRect(0, 0, 601, 401).contains(bounds));
    }
}

TEST_F(ShapeToolTest, PolygonPatternStartsAtItsFirstVertex)
{
    auto polygon = std::make_shared<TPlineRegion>(*canvas);
    // The first vertex lies partway along the top edge of a plain 100 x 100 square, which
    // separates the pattern's origin (145,100) from the bounds' corner (100,100).
    polygon->Vertices = {{145, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}};
    polygon->BuildPath();
    polygon->UpdateBounds();
    canvas->AddObject(polygon);
    polygon->TakeMaterial(HalvesPicture(20, 10, Qt::red, Qt::blue), 20, 10, 0, FillTile);
    canvas->Render();
    // Copies 20 pixels wide from x 145: red [145, 155), blue [155, 165); from the bounds' corner
    // 152 would be blue.
    EXPECT_EQ(QColor(canvas->CanvasBitmap.pixel(152, 150)), QColor(Qt::red));
    // Blue from either origin, so this pixel only confirms that the picture's second half is
    // drawn; the one at 152 tells the origins apart.
    EXPECT_EQ(QColor(canvas->CanvasBitmap.pixel(158, 150)), QColor(Qt::blue));
}

TEST_F(ShapeToolTest, CircleRadiusIsTheRimDistanceTruncated)
{
    Scene(600, 400, 2.0f);
    const struct {
        QPoint rim;
        int radius;
        QRect bounds;
        const char* label;
    } cases[] = {{{103, 104}, 5, {95, 95, 10, 10}, "10mm"}, {{101, 101}, 1, {99, 99, 2, 2}, "2mm"}};
    for (const auto& c : cases) {
        TManagerWD& tool = Arm("circleregion");
        Click({100, 100});
        MoveTo(c.rim);
        const auto& circle = Drawn<TCircleRegion>();
        EXPECT_EQ(circle.Radius(), c.radius);
        EXPECT_EQ(circle.Bounds, c.bounds);
        EXPECT_EQ(DimensionLabel(*Dimension(1).FromPoint, *Dimension(1).ToPoint, canvas->MmPerPixel), c.label);
        tool.MouseDown(ButtonLeft, 0, 0);
    }
    ASSERT_EQ(canvas->Objects.size(), 2u);
    EXPECT_EQ(canvas->Objects[0]->Name, "圆形区域1");
    const auto& circle = static_cast<const TCircleRegion&>(*canvas->Objects[0]);
    EXPECT_TRUE(circle.HitTest(100, 100));
    // Offset (4,4) is about 5.7 from the centre, beyond the radius of 5.
    EXPECT_FALSE(circle.HitTest(96, 96));  // in the bounds, outside the circle
}

TEST_F(ShapeToolTest, ARimStraightBesideOrAboveTheCentreAddsNothing)
{
    for (const QPoint rim : {QPoint(130, 100), QPoint(70, 100), QPoint(100, 70), QPoint(100, 130)}) {
        Arm("circleregion");
        Click({100, 100});
        MoveTo(rim);
        // The radius is a full 30, so the circle is not dropped for its size but because its rim
        // shares a coordinate with the centre.
        EXPECT_EQ(Drawn<TCircleRegion>().Radius(), 30);
        Click({0, 0});
        EXPECT_TRUE(canvas->Objects.empty()) << rim.x() << "," << rim.y();
        EXPECT_EQ(canvas->CurrentTool->State, ToolReady);
    }
}

TEST_F(ShapeToolTest, ScalingMovesBothPointsAndTheRadiusFollows)
{
    TCircleRegion circle(*canvas);
    circle.Centre = {10, 10};
    circle.RimPoint = {13, 14};
    // Doubles x and leaves y alone. The points end up (6,4) apart, about 7.2, so the radius is 7:
    // the circle stays round and is not stretched into an ellipse.
    circle.Scale(2, 1, 1, 1);
    EXPECT_EQ(circle.Centre, QPoint(20, 10));
    EXPECT_EQ(circle.RimPoint, QPoint(26, 14));
    EXPECT_EQ(circle.Radius(), 7);
    EXPECT_EQ(circle.Bounds, QRect(13, 3, 14, 14));
}

TEST_F(ShapeToolTest, CircleRingFillsBetweenItsCirclesWhicheverComesFirst)
{
    // Radii 10 and 4 in both orders. The hits below are at distance 7 in the band, 2 in the hole
    // and 11 outside, and the bounds follow the larger circle.
    const std::pair<QPoint, QPoint> orders[] = {{{10, 0}, {0, 4}}, {{0, 4}, {10, 0}}};
    for (const auto& [first, second] : orders) {
        Scene(600, 400, 1.0f);
        Arm("circleringregion");
        // Around (200, 200), so that the rims lie on the canvas.
        const QPoint centre(200, 200);
        Click(centre);
        MoveTo(centre + first);
        Click(centre + first);
        MoveTo(centre + second);
        Click({0, 0});
        ASSERT_EQ(canvas->Objects.size(), 1u);
        const auto& ring = static_cast<const TCircleRingRegion&>(*canvas->Objects[0]);
        EXPECT_EQ(ring.Name, "圆形环区域1");
        EXPECT_TRUE(ring.HitTest(200, 207));
        EXPECT_FALSE(ring.HitTest(200, 202));
        EXPECT_FALSE(ring.HitTest(200, 211));
        EXPECT_EQ(ring.Bounds, QRect(190, 190, 20, 20));
    }
}

TEST_F(ShapeToolTest, CircleRingWithoutASecondDistanceAddsNothing)
{
    const struct {
        const char* what;
        std::optional<QPoint> second;
    } cases[] = {
        {"third click before any move", std::nullopt},
        {"second rim on the first circle", QPoint(200, 210)},
        {"second rim on the centre", QPoint(200, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TManagerWD& tool = Arm("circleringregion");
        Click({200, 200});
        MoveTo({210, 200});
        Click({210, 200});
        if (c.second)
            MoveTo(*c.second);
        // A second rim at the first radius or at the centre is ignored, so the point keeps its
        // starting value, the first rim. Both circles are then equal and the third click has no
        // band to add.
        EXPECT_EQ(Drawn<TCircleRingRegion>().SecondRimPoint, QPoint(210, 200));
        Click({0, 0});
        EXPECT_TRUE(canvas->Objects.empty());
        EXPECT_EQ(tool.State, ToolReady);
    }
}

TEST_F(ShapeToolTest, DiamondCornerIsMirroredAndShiftEqualsTheDiagonals)
{
    Scene(600, 400, 2.0f);
    TManagerWD& tool = Arm("diamondregion");
    Click({100, 100});
    MoveTo({130, 80});
    const auto& diamond = Drawn<TDiamondRegion>();
    // The pointer is right of the centre, but the corner is kept on the upper left: 30 across and
    // 20 up from (100,100) gives (70,80).
    EXPECT_EQ(diamond.Corner, QPoint(70, 80));
    EXPECT_EQ(diamond.Vertices, (std::vector<QPoint>{{100, 80}, {130, 100}, {100, 120}, {70, 100}}));
    EXPECT_EQ(diamond.Bounds, QRect(70, 80, 60, 40));
    // The labels measure from the centre, not across the diamond: half-diagonals of 30 and 20
    // pixels at 2 mm each. The full 60 x 40 bounds would read 120mm and 80mm.
    EXPECT_EQ(DimensionLabel(*Dimension(1).FromPoint, *Dimension(1).ToPoint, 2.0f), "60mm");
    EXPECT_EQ(DimensionLabel(*Dimension(2).FromPoint, *Dimension(2).ToPoint, 2.0f), "40mm");
    EXPECT_TRUE(diamond.HitTest(100, 100));
    EXPECT_FALSE(diamond.HitTest(72, 82));  // in the bounds, outside the diamond

    canvas->ShiftDown = 1;
    // The same point is sent again because the shape is worked out on a move. With Shift held both
    // half-diagonals become 20, so the corner goes from x 70 to 80.
    MoveTo({130, 80});
    EXPECT_EQ(diamond.Corner, QPoint(80, 80));
    Click({0, 0});
    ASSERT_EQ(canvas->Objects.size(), 1u);
    EXPECT_EQ(canvas->Objects[0]->Name, "菱形区域1");

    // Level with the centre while Shift is held: the diamond collapses and is not added.
    Click({150, 100});
    MoveTo({190, 100});
    EXPECT_EQ(Drawn<TDiamondRegion>().Corner, QPoint(150, 100));
    Click({0, 0});
    EXPECT_EQ(canvas->Objects.size(), 1u);
    EXPECT_EQ(tool.State, ToolReady);
}

TEST_F(ShapeToolTest, EveryKindIsPickedDraggedAndCopiedWithoutOffsets)
{
    Arm("rectringregion");
    Click({0, 0});
    MoveTo({100, 60});
    Click({100, 60});
    MoveTo({10, 20});
    Click({0, 0});
    Arm("circleregion");
    Click({300, 100});
    MoveTo({330, 140});
    Click({0, 0});
    Arm("diamondregion");
    Click({100, 300});
    MoveTo({60, 260});
    Click({0, 0});
    Arm("circleringregion");
    Click({300, 300});
    MoveTo({340, 300});
    Click({0, 0});
    MoveTo({320, 300});
    Click({0, 0});
    Arm("plineregion");
    Click({450, 50});
    MoveTo({550, 50});
    Click({550, 50});
    MoveTo({500, 150});
    Click({0, 0}, ButtonRight);
    // With no tool armed, the clicks below pick existing objects instead of starting new shapes.
    canvas->ReleaseTool();
    ASSERT_EQ(canvas->Objects.size(), 5u);

    // A point inside each: the ring's band, the circle, the diamond, the ring's band, the polygon.
    const QPoint inside[] = {{5, 30}, {300, 100}, {100, 300}, {330, 300}, {500, 80}};
    for (std::size_t i = 0; i < 5; ++i) {
        // Held by value because each pass adds a copy to Objects, which may reallocate the vector.
        // The loop stops at 5, so the copies appended behind the originals are not visited.
        const std::shared_ptr<TObjectWD> object = canvas->Objects[i];
        SCOPED_TRACE(object->TypeName);
        object->OffsetX = 7;
        object->OffsetY = 9;
        object->FillMode = FillRunningBond;
        object->MaterialAngle = 30;
        const QRect before = object->Bounds;
        Click(inside[i]);
        ASSERT_EQ(canvas->CurrentTool->TypeName, object->TypeName);
        // ssLeft marks the left button as held, which turns the move into a drag of the picked
        // object.
        MoveTo(inside[i] + QPoint(3, 4), ssLeft);
        EXPECT_EQ(object->Bounds, before.translated(3, 4));
        canvas->CurrentTool->ObjectMenuClick("复制");
        const std::shared_ptr<TObjectWD> copy = canvas->Objects.back();
        EXPECT_EQ(copy->TypeName, object->TypeName);
        // The copy is made mid-drag and lies exactly over the moved original. Fill mode and angle
        // carry over while the offsets restart at 0.
        EXPECT_EQ(copy->Bounds, object->Bounds);
        EXPECT_EQ(copy->OffsetX, 0);
        EXPECT_EQ(copy->OffsetY, 0);
        EXPECT_EQ(copy->FillMode, FillRunningBond);
        EXPECT_EQ(copy->MaterialAngle, 30);
        EXPECT_NE(copy->Name, object->Name);
        canvas->CurrentTool->MouseUp(ButtonLeft, 0, 0);
        canvas->ReleaseTool();
    }
    // Arrow keys move only rectangles.
    const QRect circle = canvas->Objects[1]->Bounds;
    // (303,104) is the circle's centre after its drag by (3,4), so the call does point at the
    // circle.
    canvas->Drag(303, 104, 1, 0);
    EXPECT_EQ(canvas->Objects[1]->Bounds, circle);
}

}  // namespace
}  // namespace tests::paving
