// The diamond tool's states: centre, corner, picking and dragging.
#include "paving/tools/TDiamondRegionOP.h"

#include <cstdlib>

namespace paving {

TDiamondRegionOP::TDiamondRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "diamondregion") {}

void TDiamondRegionOP::MouseDown(int button, int x, int y)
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
        auto diamond = std::make_shared<TDiamondRegion>(Canvas);
        diamond->Centre = diamond->Corner = click;
        diamond->BuildPath();
        diamond->UpdateBounds();
        Current = diamond;
        State = ToolDrawing;
        HalfWidthDimension = std::make_shared<TDimension>(Canvas);
        HalfWidthDimension->FromPoint = HalfWidthDimension->ToPoint = click;
        HalfHeightDimension = std::make_shared<TDimension>(Canvas);
        HalfHeightDimension->FromPoint = HalfHeightDimension->ToPoint = click;
        Canvas.AddTempObject(diamond);
        Canvas.AddTempObject(HalfWidthDimension);
        Canvas.AddTempObject(HalfHeightDimension);
        return;
    }
    if (State != ToolDrawing)
        return;
    const auto& diamond = static_cast<const TDiamondRegion&>(*Current);
    FinishDrawing(diamond.Centre.x() != diamond.Corner.x() && diamond.Centre.y() != diamond.Corner.y());
}

void TDiamondRegionOP::MouseMove(TShiftState shift, int x, int y)
{
    if (State == ToolSelect) {
        TManagerWD::MouseMove(shift, x, y);
        return;
    }
    if (State != ToolDrawing || !Current || (shift & ssRight))
        return;
    auto& diamond = static_cast<TDiamondRegion&>(*Current);
    const QPoint c = diamond.Centre;
    QPoint p(x, y);
    if (p == c)
        return;
    if (Canvas.ShiftDown) {
        const int dx = p.x() - c.x();
        const int dy = p.y() - c.y();
        if (std::abs(dx) < std::abs(dy))
            p.setY(c.y() + std::abs(dx) * dy / std::abs(dy));
        else
            p.setX(c.x() + std::abs(dy) * dx / std::abs(dx));
    }
    // A pointer right of or below the centre is mirrored to the left or top.
    diamond.Corner = QPoint(p.x() > c.x() ? 2 * c.x() - p.x() : p.x(), p.y() > c.y() ? 2 * c.y() - p.y() : p.y());
    const QPoint k = diamond.Corner;
    HalfWidthDimension->FromPoint = k;
    HalfWidthDimension->ToPoint = QPoint(c.x(), k.y());
    HalfHeightDimension->FromPoint = k;
    HalfHeightDimension->ToPoint = QPoint(k.x(), c.y());
    diamond.UpdateBounds();
    diamond.BuildPath();
    Canvas.RenderLive();
}

std::shared_ptr<TObjectWD> TDiamondRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TDiamondRegion>(canvas);
}

}  // namespace paving
