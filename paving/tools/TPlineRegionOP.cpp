// The polygon tool's states: entering vertices, snapping onto the first, picking and dragging.
#include "paving/tools/TPlineRegionOP.h"

namespace paving {

TPlineRegionOP::TPlineRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "plineregion") {}

TPlineRegion& TPlineRegionOP::Drawn() const
{
    return static_cast<TPlineRegion&>(*Current);
}

void TPlineRegionOP::MouseDown(int button, int x, int y)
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
        // A right press may have started this polygon: it must not finish it too.
        Canvas.RightPressFlag = 0;
        auto polygon = std::make_shared<TPlineRegion>(Canvas);
        polygon->FirstVertex = click;
        polygon->Vertices = {click, click};
        polygon->BuildPath();
        polygon->UpdateBounds();
        Current = polygon;
        State = ToolDrawing;
        SegmentDimension = std::make_shared<TDimension>(Canvas);
        SegmentDimension->FromPoint = SegmentDimension->ToPoint = click;
        Canvas.AddTempObject(polygon);
        Canvas.AddTempObject(SegmentDimension);
        return;
    }
    if (State != ToolDrawing)
        return;
    TPlineRegion& polygon = Drawn();
    if (Canvas.RightPressFlag) {
        polygon.Closing = 0;
        Canvas.AddObject(Current);
        Canvas.ClearTempObjects();
        State = ToolReady;
        Current = nullptr;
    } else {
        polygon.Vertices.push_back(click);
        polygon.BuildPath();
        polygon.UpdateBounds();
    }
    Canvas.Render();
}

void TPlineRegionOP::MouseMove(TShiftState shift, int x, int y)
{
    if (State == ToolSelect) {
        TManagerWD::MouseMove(shift, x, y);
        return;
    }
    if (State != ToolDrawing || !Current || (shift & ssRight))
        return;
    TPlineRegion& polygon = Drawn();
    const QPoint p(x, y);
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
    SegmentDimension->FromPoint = polygon.Vertices[n - 1];
    SegmentDimension->ToPoint = polygon.Vertices[n - 2];
    Canvas.RenderLive();
}

std::shared_ptr<TObjectWD> TPlineRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TPlineRegion>(canvas);
}

}  // namespace paving
