// The polygon tool's steps: entering vertices, snapping onto the first.
#include "paving/tools/TPlineRegionOP.h"

namespace paving {

// Builds a polygon whose last vertex is a loose end that follows the pointer. Each press appends
// another loose end, unless RightPressFlag is set, which makes the press finish the polygon;
// snapping onto the first vertex sets that flag.
TPlineRegionOP::TPlineRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "plineregion", 1) {}

void TPlineRegionOP::ArmedPress(QPoint click)
{
    // A right press may have started this polygon: it must not finish it too.
    Canvas.RightPressFlag = 0;
    auto polygon = std::make_shared<TPlineRegion>(Canvas);
    polygon->FirstVertex = click;
    polygon->Vertices = {click, click};
    StartDrawing(polygon, click);
}

void TPlineRegionOP::DrawingPress(QPoint click)
{
    TPlineRegion& polygon = Drawn<TPlineRegion>();
    if (Canvas.RightPressFlag) {
        polygon.Closing = 0;
        FinishDrawing(true);
        return;
    }
    // The former loose end stays where the last move put it.
    polygon.Vertices.push_back(click);
    polygon.BuildPath();
    polygon.UpdateBounds();
    Canvas.Render();
}

bool TPlineRegionOP::DrawingMove(QPoint p)
{
    TPlineRegion& polygon = Drawn<TPlineRegion>();
    // With just the start and the loose end, snapping would close the polygon at once, hence more
    // than two vertices.
    if (WholeDistance(p, polygon.FirstVertex) < 50 && polygon.Vertices.size() > 2) {
        Canvas.RightPressFlag = 1;
        polygon.Vertices.back() = polygon.FirstVertex;
        polygon.Closing = 1;
    } else {
        Canvas.RightPressFlag = 0;
        polygon.Closing = 0;
        polygon.Vertices.back() = p;
    }
    polygon.BuildPath();
    polygon.UpdateBounds();
    const std::size_t n = polygon.Vertices.size();
    // ArmedPress enters two vertices, so n - 2 is valid.
    Measure(0, polygon.Vertices[n - 1], polygon.Vertices[n - 2]);
    return true;
}

std::shared_ptr<TObjectWD> TPlineRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TPlineRegion>(canvas);
}

}  // namespace paving
