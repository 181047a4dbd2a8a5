// The rectangular ring tool's states: the first rectangle, the ring width, picking and dragging.
#include "paving/tools/TRectRingRegionOP.h"

#include "paving/tools/TRegionOP.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace paving {

TRectRingRegionOP::TRectRingRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "rectringregion") {}

TRectRingRegion& TRectRingRegionOP::Drawn() const
{
    return static_cast<TRectRingRegion&>(*Current);
}

void TRectRingRegionOP::MouseDown(int button, int x, int y)
{
    if (button == ButtonMiddle)
        return;
    if (State == ToolSelect) {
        TManagerWD::MouseDown(button, x, y);
        return;
    }
    (void)Canvas.HitTestTopmost(x, y);
    const QPoint click(x, y);
    if (State == ToolReady) {
        auto ring = std::make_shared<TRectRingRegion>(Canvas);
        ring->TopLeft = ring->BottomRight = ring->InnerCorner = click;
        ring->BuildPath();
        ring->UpdateBounds();
        Current = ring;
        StartPoint = click;
        State = ToolDrawing;
        WidthDimension = std::make_shared<TDimension>(Canvas);
        WidthDimension->FromPoint = WidthDimension->ToPoint = click;
        HeightDimension = std::make_shared<TDimension>(Canvas);
        HeightDimension->FromPoint = HeightDimension->ToPoint = click;
        Canvas.AddTempObject(ring);
        Canvas.AddTempObject(WidthDimension);
        Canvas.AddTempObject(HeightDimension);
        return;
    }
    if (State == ToolDrawing) {
        FixFirstRectangle();
        return;
    }
    const TRectRingRegion& ring = Drawn();
    const bool sized = ring.TopLeft.x() != ring.BottomRight.x() && ring.TopLeft.y() != ring.BottomRight.y();
    // Without a chosen width the ring has no hole: it is not kept as a ring, and the tool waits.
    widthMissing = sized && !ring.HasHole();
    if (!widthMissing)
        FinishDrawing(sized);
}

void TRectRingRegionOP::FixFirstRectangle()
{
    State = ToolRingWidth;
    widthMissing = false;
    Canvas.Render();
}

void TRectRingRegionOP::DrawingMouseUp(int button, int /*x*/, int /*y*/)
{
    if (button == ButtonLeft && State == ToolDrawing && Current && IsDraggedOut(Drawn().TopLeft, Drawn().BottomRight))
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

void TRectRingRegionOP::MouseMove(TShiftState shift, int x, int y)
{
    if (State == ToolSelect) {
        TManagerWD::MouseMove(shift, x, y);
        return;
    }
    if (!Current || (shift & ssRight))
        return;
    if (State == ToolDrawing)
        FollowFirstCorner(QPoint(x, y));
    else if (State == ToolRingWidth)
        ChooseWidth(QPoint(x, y));
}

void TRectRingRegionOP::FollowFirstCorner(QPoint p)
{
    TRectRingRegion& ring = Drawn();
    const QPoint s = StartPoint;
    if (p.x() == s.x() || p.y() == s.y())
        return;
    if (p.x() == ring.BottomRight.x() || p.y() == ring.BottomRight.y())
        return;
    if (Canvas.ShiftDown)
        p = SquareCorner(s, p);
    const int minX = std::min(s.x(), p.x());
    const int minY = std::min(s.y(), p.y());
    const int maxX = std::max(s.x(), p.x());
    const int maxY = std::max(s.y(), p.y());
    ring.TopLeft = QPoint(minX, minY);
    ring.BottomRight = QPoint(maxX, maxY);
    WidthDimension->FromPoint = QPoint(minX, minY);
    WidthDimension->ToPoint = QPoint(maxX, minY);
    HeightDimension->FromPoint = QPoint(maxX, minY);
    HeightDimension->ToPoint = QPoint(maxX, maxY);
    // The first rectangle alone until its width is chosen.
    ring.Bounds = ring.FirstRect();
    ring.Path = QPainterPath();
    ring.Path.addRect(ring.FirstRect());
    Canvas.RenderLive();
}

void TRectRingRegionOP::ChooseWidth(QPoint p)
{
    TRectRingRegion& ring = Drawn();
    QPainterPath first;
    first.addRect(ring.FirstRect());
    QPainterPathStroker outline;
    outline.setWidth(1.0);
    if (outline.createStroke(first).contains(QPointF(p)))
        return;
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
        return;
    if (first.contains(QPointF(p))) {
        const float t = std::min({*top, *right, *bottom, *left});
        ring.InnerCorner = QPoint(static_cast<int>(tl.x() + t), static_cast<int>(tl.y() + t));
    } else {
        const float t = std::max(std::min(*top, *bottom), std::min(*right, *left));
        ring.InnerCorner = QPoint(static_cast<int>(tl.x() - t), static_cast<int>(tl.y() - t));
    }
    ring.BuildPath();
    ring.UpdateBounds();
    widthMissing = false;
    const QRect b = ring.Bounds;
    WidthDimension->FromPoint = QPoint(b.x(), b.y());
    WidthDimension->ToPoint = QPoint(b.x() + b.width(), b.y());
    HeightDimension->FromPoint = QPoint(b.x() + b.width(), b.y());
    HeightDimension->ToPoint = QPoint(b.x() + b.width(), b.y() + b.height());
    Canvas.RenderLive();
}

std::shared_ptr<TObjectWD> TRectRingRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TRectRingRegion>(canvas);
}

}  // namespace paving
