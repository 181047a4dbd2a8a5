// The circle tool's states: centre, rim, picking and dragging.
#include "paving/tools/TCircleRegionOP.h"

#include <algorithm>

namespace paving {

TCircleRegionOP::TCircleRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "circleregion") {}

void TCircleRegionOP::MouseDown(int button, int x, int y)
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
        auto circle = std::make_shared<TCircleRegion>(Canvas);
        circle->Centre = circle->RimPoint = click;
        circle->BuildPath();
        circle->UpdateBounds();
        Current = circle;
        State = ToolDrawing;
        RadiusDimension = std::make_shared<TDimension>(Canvas);
        RadiusDimension->FromPoint = RadiusDimension->ToPoint = click;
        Canvas.AddTempObject(circle);
        Canvas.AddTempObject(RadiusDimension);
        return;
    }
    if (State != ToolDrawing)
        return;
    // A rim straight beside, above or below the centre adds nothing.
    const auto& circle = static_cast<const TCircleRegion&>(*Current);
    FinishDrawing(circle.Centre.x() != circle.RimPoint.x() && circle.Centre.y() != circle.RimPoint.y());
}

void TCircleRegionOP::MouseMove(TShiftState shift, int x, int y)
{
    if (State == ToolSelect) {
        TManagerWD::MouseMove(shift, x, y);
        return;
    }
    if (State != ToolDrawing || !Current || (shift & ssRight))
        return;
    auto& circle = static_cast<TCircleRegion&>(*Current);
    QPoint p(x, y);
    if (p == circle.Centre)
        return;
    // The circle stays on the surface: its radius ends at the nearest edge of the canvas.
    const QPoint c = circle.Centre;
    const double reach = std::min({c.x(), c.y(), Canvas.CanvasBitmap.width() - c.x(), Canvas.CanvasBitmap.height() - c.y()});
    const double distance = PointDistance(c, p);
    if (distance > reach) {
        const double k = std::max(0.0, reach) / distance;
        p = c + QPoint(static_cast<int>((p.x() - c.x()) * k), static_cast<int>((p.y() - c.y()) * k));
    }
    circle.RimPoint = p;
    RadiusDimension->FromPoint = circle.Centre;
    RadiusDimension->ToPoint = p;
    circle.BuildPath();
    circle.UpdateBounds();
    Canvas.RenderLive();
}

void TCircleRegionOP::DrawingMouseUp(int button, int /*x*/, int /*y*/)
{
    // Released where it was pressed, the circle waits for the click that sets its rim.
    if (button != ButtonLeft || State != ToolDrawing || !Current)
        return;
    const auto& circle = static_cast<const TCircleRegion&>(*Current);
    if (IsDraggedOut(circle.Centre, circle.RimPoint))
        FinishDrawing(true);
}

std::string TCircleRegionOP::Hint() const
{
    return State == ToolDrawing ? "圆形：单击确定半径" : "圆形：单击圆心，或从圆心拖出";
}

std::shared_ptr<TObjectWD> TCircleRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TCircleRegion>(canvas);
}

}  // namespace paving
