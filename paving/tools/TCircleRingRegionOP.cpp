// The circle ring tool's states: centre, first rim, second rim, picking and dragging.
#include "paving/tools/TCircleRingRegionOP.h"

#include "paving/model/TCircleRegion.h"

namespace paving {

TCircleRingRegionOP::TCircleRingRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "circleringregion") {}

void TCircleRingRegionOP::MouseDown(int button, int x, int y)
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
        auto ring = std::make_shared<TCircleRingRegion>(Canvas);
        ring->Centre = ring->FirstRimPoint = click;
        ring->BuildPath();
        ring->UpdateBounds();
        Current = ring;
        State = ToolDrawing;
        RadiusDimension = std::make_shared<TDimension>(Canvas);
        RadiusDimension->FromPoint = RadiusDimension->ToPoint = click;
        Canvas.AddTempObject(ring);
        Canvas.AddTempObject(RadiusDimension);
        return;
    }
    if (!Current)
        return;
    auto& ring = static_cast<TCircleRingRegion&>(*Current);
    if (State == ToolDrawing) {
        // The second rim starts on the first: a click before any move adds nothing rather than
        // a ring reaching the canvas origin.
        ring.SecondRimPoint = ring.FirstRimPoint;
        State = ToolSecondRadius;
        Canvas.Render();
        return;
    }
    const double d1 = PointDistance(ring.Centre, ring.FirstRimPoint);
    const double d2 = PointDistance(ring.Centre, ring.SecondRimPoint);
    FinishDrawing(d1 != d2 && d2 > 0);
}

void TCircleRingRegionOP::MouseMove(TShiftState shift, int x, int y)
{
    if (State == ToolSelect) {
        TManagerWD::MouseMove(shift, x, y);
        return;
    }
    if (!Current || (shift & ssRight))
        return;
    auto& ring = static_cast<TCircleRingRegion&>(*Current);
    const QPoint p(x, y);
    if (State == ToolDrawing) {
        if (p == ring.Centre)
            return;
        ring.FirstRimPoint = p;
        RadiusDimension->FromPoint = ring.Centre;
        RadiusDimension->ToPoint = p;
        // The first circle alone, a disc, until the second is placed.
        ring.Path = QPainterPath();
        AddCircleArc(ring.Path, ring.Centre, ring.FirstRadius());
        Canvas.RenderLive();
        return;
    }
    if (State != ToolSecondRadius)
        return;
    const double d = PointDistance(ring.Centre, p);
    if (d == PointDistance(ring.Centre, ring.FirstRimPoint) || d == 0)
        return;
    ring.SecondRimPoint = p;
    RadiusDimension->FromPoint = ring.Centre;
    RadiusDimension->ToPoint = p;
    ring.BuildPath();
    ring.UpdateBounds();
    Canvas.RenderLive();
}

std::shared_ptr<TObjectWD> TCircleRingRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TCircleRingRegion>(canvas);
}

}  // namespace paving
