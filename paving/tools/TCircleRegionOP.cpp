// The circle tool's states: centre, rim, picking and dragging.
#include "paving/tools/TCircleRegionOP.h"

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
    const QPoint p(x, y);
    if (p == circle.Centre)
        return;
    circle.RimPoint = p;
    RadiusDimension->FromPoint = circle.Centre;
    RadiusDimension->ToPoint = p;
    circle.BuildPath();
    circle.UpdateBounds();
    Canvas.Render();
}

std::shared_ptr<TObjectWD> TCircleRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TCircleRegion>(canvas);
}

}  // namespace paving
