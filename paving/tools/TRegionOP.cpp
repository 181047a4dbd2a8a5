// The rectangle tool's states: drawing (ready, then following the pointer), picking and dragging.
#include "paving/tools/TRegionOP.h"

#include <algorithm>
#include <cstdlib>

namespace paving {

TRegionOP::TRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "region") {}

TRegion* TRegionOP::Drawn() const
{
    // Current may be another kind of object: an arrow key can hand the tool whatever lies under
    // the last press while it is armed.
    return dynamic_cast<TRegion*>(Current.get());
}

void TRegionOP::MouseDown(int button, int x, int y)
{
    if (button == ButtonMiddle)
        return;
    const std::shared_ptr<TObjectWD> hit = Canvas.HitTestTopmost(x, y);
    const QPoint click(x, y);
    if (State == ToolReady) {
        auto region = std::make_shared<TRegion>(Canvas);
        region->TopLeft = click;
        region->BottomRight = click;
        region->BuildPath();
        region->UpdateBounds();
        Current = region;
        StartPoint = click;
        State = ToolDrawing;
        WidthDimension = std::make_shared<TDimension>(Canvas);
        WidthDimension->FromPoint = WidthDimension->ToPoint = click;
        HeightDimension = std::make_shared<TDimension>(Canvas);
        HeightDimension->FromPoint = HeightDimension->ToPoint = click;
        Canvas.AddTempObject(region);
        Canvas.AddTempObject(WidthDimension);
        Canvas.AddTempObject(HeightDimension);
        return;
    }
    if (State == ToolDrawing) {
        // The click only finishes; a rectangle without width or height is dropped (its preview
        // stays until the temporary objects are next cleared).
        const TRegion& region = *Drawn();
        FinishDrawing(region.TopLeft.x() != region.BottomRight.x() && region.TopLeft.y() != region.BottomRight.y());
        return;
    }
    Current = hit;
    if (!Current)
        return;
    GrabPoint = click;
    if (TRegion* region = Drawn())
        region->GrabPoint = click;
    Current->Selected = 1;
    Canvas.Render();
    Canvas.Host().FocusAngleBox();
}

void TRegionOP::MouseMove(TShiftState shift, int x, int y)
{
    if (State != ToolDrawing) {
        TRegion* region = State == ToolSelect ? Drawn() : nullptr;
        if (region && (shift & ssLeft) && !(shift & ssRight))
            region->DragPoint = QPoint(x, y);
        TManagerWD::MouseMove(shift, x, y);
        if (region)
            region->GrabPoint = GrabPoint;
        return;
    }
    if (shift & ssRight)
        return;
    QPoint p(x, y);
    LastPoint = p;
    TRegion& region = *Drawn();
    const QPoint s = StartPoint;
    if (p.x() == s.x() || p.y() == s.y())
        return;
    // The far corner follows only moves that change both its x and its y.
    if (p.x() == region.BottomRight.x() || p.y() == region.BottomRight.y())
        return;
    if (Canvas.ShiftDown)
        p = SquareCorner(s, p);
    const int minX = std::min(s.x(), p.x());
    const int minY = std::min(s.y(), p.y());
    const int maxX = std::max(s.x(), p.x());
    const int maxY = std::max(s.y(), p.y());
    region.TopLeft = QPoint(minX, minY);
    region.BottomRight = QPoint(maxX, maxY);
    WidthDimension->FromPoint = QPoint(minX, minY);
    WidthDimension->ToPoint = QPoint(maxX, minY);
    HeightDimension->FromPoint = QPoint(maxX, minY);
    HeightDimension->ToPoint = QPoint(maxX, maxY);
    region.BuildPath();
    region.UpdateBounds();
    Canvas.RenderLive();
}

void TRegionOP::DrawingMouseUp(int button, int /*x*/, int /*y*/)
{
    // Released where it was pressed, the rectangle waits for its second click.
    const TRegion* region = State == ToolDrawing ? Drawn() : nullptr;
    if (button == ButtonLeft && region && IsDraggedOut(region->TopLeft, region->BottomRight))
        FinishDrawing(true);
}

std::string TRegionOP::Hint() const
{
    return State == ToolDrawing ? "矩形：单击确定对角" : "矩形：单击或拖出矩形";
}

void TRegionOP::Drag(int x, int y, int dx, int dy)
{
    const std::shared_ptr<TObjectWD> hit = Canvas.HitTestTopmost(x, y);
    if (!Current) {
        if (!hit)
            return;
        Current = hit;
        GrabPoint = QPoint(x, y);
    }
    TRegion* region = Drawn();
    if (State != ToolSelect || !region)
        return;
    region->DragPoint = QPoint(x, y);
    region->Move(0, 0, dx, dy);
    Canvas.Render();
    GrabPoint = region->GrabPoint = QPoint(x, y);
}

std::shared_ptr<TObjectWD> TRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TRegion>(canvas);
}

void TRegionOP::PlaceMaterialAsObject(TMyCanvas& canvas)
{
    auto region = std::make_shared<TRegion>(canvas);
    region->FillMode = FillWhole;
    const QPoint d = canvas.DragPoint;
    const double w = canvas.MaterialWidth;
    const double h = canvas.MaterialHeight;
    const double m = canvas.MmPerPixel;
    const int x1 = static_cast<int>(d.x() - w / (2 * m));
    const int y1 = static_cast<int>(d.y() - h / (2 * m));
    region->TopLeft = QPoint(x1, y1);
    region->BottomRight = QPoint(x1 + static_cast<int>(w / m), y1 + static_cast<int>(h / m));
    region->BuildPath();
    region->UpdateBounds();
    region->PictureBytes = canvas.MaterialBytes;
    region->PictureByteCount = canvas.MaterialByteCount;
    region->HasPicture = 1;
    region->RestorePicture();
    region->MaterialWidth = canvas.MaterialWidth;
    region->MaterialHeight = canvas.MaterialHeight;
    region->MaterialAngle = canvas.MaterialAngle;
    canvas.AddObject(region);
}

QPoint SquareCorner(QPoint start, QPoint pointer)
{
    const int ax = std::abs(start.x() - pointer.x());
    const int ay = std::abs(start.y() - pointer.y());
    if (ax < ay)
        return QPoint(pointer.x(), start.y() + ax * (pointer.y() - start.y()) / ay);
    return QPoint(start.x() + ay * (pointer.x() - start.x()) / ax, pointer.y());
}

}  // namespace paving
