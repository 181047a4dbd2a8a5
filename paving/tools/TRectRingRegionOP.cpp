// The rectangular ring tool's steps: the first rectangle, then the ring width.
#include "paving/tools/TRectRingRegionOP.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace paving {

// Draws a rectangular ring in two steps told apart by State. In ToolDrawing the moves stretch the
// first rectangle, and a press or a dragged-out release fixes it. In ToolRingWidth the moves
// derive the width from the pointer's distance to the rectangle's edges, and a press finishes.
// widthMissing links that press to Hint: it is set when a sized ring still has no hole, and
// cleared once a width is chosen.
TRectRingRegionOP::TRectRingRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "rectringregion", 2) {}

void TRectRingRegionOP::ArmedPress(QPoint click)
{
    auto ring = std::make_shared<TRectRingRegion>(Canvas);
    ring->TopLeft = ring->BottomRight = ring->InnerCorner = click;
    StartPoint = click;
    StartDrawing(ring, click);
}

void TRectRingRegionOP::DrawingPress(QPoint /*click*/)
{
    if (State == ToolDrawing) {
        FixFirstRectangle();
        return;
    }
    const auto& ring = Drawn<TRectRingRegion>();
    const bool sized = ring.TopLeft.x() != ring.BottomRight.x() && ring.TopLeft.y() != ring.BottomRight.y();
    // Without a chosen width the ring has no hole: it is not kept as a ring, and the tool waits.
    widthMissing = sized && !ring.HasHole();
    // A rectangle with no width or height also ends here, with `sized` false, so it is dropped
    // instead of waiting for a width it cannot get.
    if (!widthMissing)
        FinishDrawing(sized);
}

void TRectRingRegionOP::FixFirstRectangle()
{
    State = ToolRingWidth;
    widthMissing = false;
    Canvas.Render();
}

void TRectRingRegionOP::DrawingRelease()
{
    const auto& ring = Drawn<TRectRingRegion>();
    // A release close to the press leaves State alone, and the rectangle then waits for a second
    // click.
    if (IsDraggedOut(ring.TopLeft, ring.BottomRight))
        FixFirstRectangle();
}

std::string TRectRingRegionOP::Hint() const
{
    if (State == ToolDrawing)
        return "矩形环：单击确定外框对角";
    if (State == ToolRingWidth)
        return widthMissing ? "矩形环还没有环宽：先移动鼠标选择环宽，再单击完成"
                            : "矩形环：移动鼠标选择环宽（框内向内，框外向外），单击完成";
    return "矩形环：单击或拖出外框";
}

bool TRectRingRegionOP::DrawingMove(QPoint pointer)
{
    return State == ToolDrawing ? FollowFirstCorner(pointer) : ChooseWidth(pointer);
}

bool TRectRingRegionOP::FollowFirstCorner(QPoint p)
{
    auto& ring = Drawn<TRectRingRegion>();
    if (!FollowBox(StartPoint, ring.TopLeft, ring.BottomRight, p))
        return false;
    // The first rectangle alone until its width is chosen.
    ring.Bounds = ring.FirstRect();
    // addRect appends to a path, so without a fresh one the rectangles of earlier moves would pile
    // up.
    ring.Path = QPainterPath();
    ring.Path.addRect(ring.FirstRect());
    return true;
}

bool TRectRingRegionOP::ChooseWidth(QPoint p)
{
    auto& ring = Drawn<TRectRingRegion>();
    QPainterPath first;
    first.addRect(ring.FirstRect());
    QPainterPathStroker outline;
    outline.setWidth(1.0);
    // On the outline itself the width would be about zero, so the ring keeps the one it had.
    if (outline.createStroke(first).contains(QPointF(p)))
        return false;
    const QPoint tl = ring.TopLeft;
    const QPoint br = ring.BottomRight;
    const QPoint q1(br.x(), tl.y());
    const QPoint q2(tl.x(), br.y());
    const std::optional<float> top = DistanceToLine(p, tl, q1);
    const std::optional<float> right = DistanceToLine(p, br, q1);
    const std::optional<float> bottom = DistanceToLine(p, br, q2);
    const std::optional<float> left = DistanceToLine(p, tl, q2);
    // A first rectangle without width or height has no edge lines; the third click drops it.
    if (!top || !right || !bottom || !left)
        return false;
    if (first.contains(QPointF(p))) {
        // Inside, the nearest edge sets the width. For a rectangle from (100, 100) to (300, 200)
        // and the pointer at (150, 130) the distances are about 30, 150, 70 and 50, so InnerCorner
        // moves in by about 30.
        const float t = std::min({*top, *right, *bottom, *left});
        ring.InnerCorner = QPoint(static_cast<int>(tl.x() + t), static_cast<int>(tl.y() + t));
    } else {
        // Outwards no farther than the surface's nearest edge.
        const int room = std::min({tl.x(), tl.y(), Canvas.CanvasBitmap.width() - br.x(), Canvas.CanvasBitmap.height() - br.y()});
        // Outside, the larger of the vertical and horizontal distances to the nearer edge lines
        // counts. With the same rectangle and the pointer at (340, 230) these are about 30 and 40,
        // so t is about 40 if the surface leaves that much room. InnerCorner then lies beyond
        // TopLeft.
        const float t = std::min(std::max(std::min(*top, *bottom), std::min(*right, *left)), static_cast<float>(room));
        ring.InnerCorner = QPoint(static_cast<int>(tl.x() - t), static_cast<int>(tl.y() - t));
    }
    ring.BuildPath();
    ring.UpdateBounds();
    widthMissing = false;
    const QRect b = ring.Bounds;
    // QRect's own bottomRight() is one pixel short of x plus width, so the corner is computed
    // here.
    MeasureSides(b.topLeft(), QPoint(b.x() + b.width(), b.y() + b.height()));
    return true;
}

std::shared_ptr<TObjectWD> TRectRingRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TRectRingRegion>(canvas);
}

}  // namespace paving
