// The circle ring tool's steps: centre, first rim, second rim.
#include "paving/tools/TCircleRingRegionOP.h"

#include "paving/model/TCircleRegion.h"

namespace paving {

TCircleRingRegionOP::TCircleRingRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "circleringregion", 1) {}

void TCircleRingRegionOP::ArmedPress(QPoint click)
{
    auto ring = std::make_shared<TCircleRingRegion>(Canvas);
    ring->Centre = ring->FirstRimPoint = click;
    StartDrawing(ring, click);
}

void TCircleRingRegionOP::DrawingPress(QPoint /*click*/)
{
    auto& ring = Drawn<TCircleRingRegion>();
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

bool TCircleRingRegionOP::DrawingMove(QPoint p)
{
    auto& ring = Drawn<TCircleRingRegion>();
    // Both circles stay on the surface, as a circle does.
    p = WithinReach(ring.Centre, p);
    if (State == ToolDrawing) {
        if (p == ring.Centre)
            return false;
        ring.FirstRimPoint = p;
        Measure(0, ring.Centre, p);
        // The first circle alone, a disc, until the second is placed.
        ring.Path = QPainterPath();
        AddCircleArc(ring.Path, ring.Centre, ring.FirstRadius());
        return true;
    }
    const double d = PointDistance(ring.Centre, p);
    if (d == PointDistance(ring.Centre, ring.FirstRimPoint) || d == 0)
        return false;
    ring.SecondRimPoint = p;
    Measure(0, ring.Centre, p);
    ring.BuildPath();
    ring.UpdateBounds();
    return true;
}

std::shared_ptr<TObjectWD> TCircleRingRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TCircleRingRegion>(canvas);
}

}  // namespace paving
