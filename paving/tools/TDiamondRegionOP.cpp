// The diamond tool's steps: centre, then corner.
#include "paving/tools/TDiamondRegionOP.h"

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
