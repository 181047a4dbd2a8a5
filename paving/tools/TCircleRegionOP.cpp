// The circle tool's steps: centre, then rim; its radius line.
#include "paving/tools/TCircleRegionOP.h"

namespace paving {

TCircleRegionOP::TCircleRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "circleregion", 1) {}

void TCircleRegionOP::ArmedPress(QPoint click)
{
    auto circle = std::make_shared<TCircleRegion>(Canvas);
    circle->Centre = circle->RimPoint = click;
    StartDrawing(circle, click);
}

void TCircleRegionOP::DrawingPress(QPoint /*click*/)
{
    // A rim straight beside, above or below the centre adds nothing.
    const auto& circle = Drawn<TCircleRegion>();
    FinishDrawing(circle.Centre.x() != circle.RimPoint.x() && circle.Centre.y() != circle.RimPoint.y());
}

bool TCircleRegionOP::DrawingMove(QPoint p)
{
    auto& circle = Drawn<TCircleRegion>();
    if (p == circle.Centre)
        return false;
    // The circle stays on the surface: its radius ends at the nearest edge of the canvas.
    p = WithinReach(circle.Centre, p);
    circle.RimPoint = p;
    Measure(0, circle.Centre, p);
    circle.BuildPath();
    circle.UpdateBounds();
    return true;
}

void TCircleRegionOP::DrawingRelease()
{
    // Released where it was pressed, the circle waits for the click that sets its rim.
    const auto& circle = Drawn<TCircleRegion>();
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
