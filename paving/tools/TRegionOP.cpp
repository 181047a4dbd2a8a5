// The rectangle tool's steps (one corner, then the other) and its picking and dragging.
#include "paving/tools/TRegionOP.h"

#include "protocol/Units.h"

namespace paving {

using protocol::MmToPixels;

TRegionOP::TRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "region", 2) {}

TRegion* TRegionOP::Region() const
{
    // Current may be another kind of object: an arrow key can hand the tool whatever lies under
    // the last press while it is armed.
    return dynamic_cast<TRegion*>(Current.get());
}

void TRegionOP::ArmedPress(QPoint click)
{
    auto region = std::make_shared<TRegion>(Canvas);
    region->TopLeft = region->BottomRight = click;
    StartPoint = click;
    StartDrawing(region, click);
}

void TRegionOP::DrawingPress(QPoint /*click*/)
{
    // The click only finishes; a rectangle without width or height is dropped (its preview
    // stays until the temporary objects are next cleared).
    const auto& region = Drawn<TRegion>();
    FinishDrawing(region.TopLeft.x() != region.BottomRight.x() && region.TopLeft.y() != region.BottomRight.y());
}

void TRegionOP::Pick(int /*button*/, int x, int y)
{
    Current = Canvas.HitTestTopmost(x, y);
    if (!Current)
        return;
    const QPoint click(x, y);
    GrabPoint = click;
    if (TRegion* region = Region())
        region->GrabPoint = click;
    Current->Selected = 1;
    Canvas.Render();
    Canvas.Host().FocusAngleBox();
}

void TRegionOP::DragPicked(TShiftState shift, int x, int y)
{
    TRegion* region = Region();
    if (region && (shift & ssLeft) && !(shift & ssRight))
        region->DragPoint = QPoint(x, y);
    TManagerWD::DragPicked(shift, x, y);
    if (region)
        region->GrabPoint = GrabPoint;
}

bool TRegionOP::DrawingMove(QPoint pointer)
{
    auto& region = Drawn<TRegion>();
    if (!FollowBox(StartPoint, region.TopLeft, region.BottomRight, pointer))
        return false;
    region.BuildPath();
    region.UpdateBounds();
    return true;
}

void TRegionOP::DrawingRelease()
{
    // Released where it was pressed, the rectangle waits for its second click.
    const auto& region = Drawn<TRegion>();
    if (IsDraggedOut(region.TopLeft, region.BottomRight))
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
    TRegion* region = Region();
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
    // Halving is exact, so half the width in pixels is w / (2 m) to the last bit.
    const int x1 = static_cast<int>(d.x() - MmToPixels(w, m) / 2);
    const int y1 = static_cast<int>(d.y() - MmToPixels(h, m) / 2);
    region->TopLeft = QPoint(x1, y1);
    region->BottomRight = QPoint(x1 + static_cast<int>(MmToPixels(w, m)), y1 + static_cast<int>(MmToPixels(h, m)));
    region->BuildPath();
    region->UpdateBounds();
    region->PictureBytes = canvas.MaterialBytes;
    region->PictureByteCount = canvas.MaterialByteCount;
    region->HasPicture = 1;
    region->RestorePicture();
    region->MaterialWidth = canvas.MaterialWidth;
    region->MaterialHeight = canvas.MaterialHeight;
    region->MaterialAngle = canvas.MaterialAngle;
    region->ProductRecord = canvas.MaterialRecord;
    canvas.AddObject(region);
}

}  // namespace paving
