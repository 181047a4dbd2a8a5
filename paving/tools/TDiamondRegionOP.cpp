// The diamond tool's steps: centre, then corner.
#include "paving/tools/TDiamondRegionOP.h"

#include <algorithm>
#include <cstdlib>

namespace paving {

TDiamondRegionOP::TDiamondRegionOP(TMyCanvas& canvas) : TManagerWD(canvas, "diamondregion", 2) {}

void TDiamondRegionOP::ArmedPress(QPoint click)
{
    auto diamond = std::make_shared<TDiamondRegion>(Canvas);
    diamond->Centre = diamond->Corner = click;
    StartDrawing(diamond, click);
}

void TDiamondRegionOP::DrawingPress(QPoint /*click*/)
{
    const auto& diamond = Drawn<TDiamondRegion>();
    FinishDrawing(diamond.Centre.x() != diamond.Corner.x() && diamond.Centre.y() != diamond.Corner.y());
}

bool TDiamondRegionOP::DrawingMove(QPoint p)
{
    auto& diamond = Drawn<TDiamondRegion>();
    const QPoint c = diamond.Centre;
    if (p == c)
        return false;
    // Half the width and height, each no more than the centre's distance from the surface's
    // edges on that axis: the whole diamond stays on the surface. Shift makes them equal.
    int halfWidth = std::min(std::abs(p.x() - c.x()), std::min(c.x(), Canvas.CanvasBitmap.width() - c.x()));
    int halfHeight = std::min(std::abs(p.y() - c.y()), std::min(c.y(), Canvas.CanvasBitmap.height() - c.y()));
    if (Canvas.ShiftDown)
        halfWidth = halfHeight = std::min(halfWidth, halfHeight);
    // The corner is kept to the left of and above the centre.
    diamond.Corner = QPoint(c.x() - halfWidth, c.y() - halfHeight);
    const QPoint k = diamond.Corner;
    Measure(0, k, QPoint(c.x(), k.y()));
    Measure(1, k, QPoint(k.x(), c.y()));
    diamond.UpdateBounds();
    diamond.BuildPath();
    return true;
}

std::shared_ptr<TObjectWD> TDiamondRegionOP::CreateObject(TMyCanvas& canvas)
{
    return std::make_shared<TDiamondRegion>(canvas);
}

}  // namespace paving
