// The rectangular ring: outline, fill, record items, moves, copies and rescaling.
#include "paving/model/TRectRingRegion.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TRegion.h"

#include <QBrush>
#include <QPainter>

namespace paving {

// Describes a ring by three points and works out both rectangles from them whenever they are
// needed. The outline and bounds are derived from those rectangles, so each change to a point has
// to be followed by rebuilding both, as moving, rescaling and cloning do. Reading a record sets
// the points alone.
TRectRingRegion::TRectRingRegion(TMyCanvas& canvas) : Shape(canvas, "rectringregion") {}

QRect TRectRingRegion::FirstRect() const
{
    return QRect(TopLeft.x(), TopLeft.y(), BottomRight.x() - TopLeft.x(), BottomRight.y() - TopLeft.y());
}

QRect TRectRingRegion::SecondRect() const
{
    // Mirrors InnerCorner through the centre of the first rectangle. Corners (0, 0) and (100, 60)
    // with InnerCorner (10, 10) give (90, 50), a margin of 10 on each side; InnerCorner (-10, -10)
    // gives (110, 70), a ring outward.
    const QPoint far = TopLeft + BottomRight - InnerCorner;
    return QRect(InnerCorner.x(), InnerCorner.y(), far.x() - InnerCorner.x(), far.y() - InnerCorner.y());
}

void TRectRingRegion::BuildPath()
{
    Path = QPainterPath();
    Path.addRect(FirstRect());
    Path.addRect(SecondRect());
}

bool TRectRingRegion::HasHole() const
{
    // Any of the four corners counts, since mirroring it spans the first rectangle again. Both
    // coordinates must match: a point partway along an edge is no corner.
    const bool onCornerX = InnerCorner.x() == TopLeft.x() || InnerCorner.x() == BottomRight.x();
    const bool onCornerY = InnerCorner.y() == TopLeft.y() || InnerCorner.y() == BottomRight.y();
    return !(onCornerX && onCornerY);
}

void TRectRingRegion::Draw()
{
    if (!HasHole()) {
        // Still the first rectangle: the plain picture, no outline.
        if (!FillPicture.isNull())
            TargetGraphics->fillPath(Path, QBrush(FillPicture));
        return;
    }
    FillRegion(Path, TopLeft);
}

void TRectRingRegion::SaveGeometry(RecordWriter& record) const
{
    // LoadGeometry reads the points in this same order; change both together.
    WritePoints(record, {TopLeft, BottomRight, InnerCorner});
}

bool TRectRingRegion::LoadGeometry(RecordReader& record)
{
    return ReadPoints(record, {&TopLeft, &BottomRight, &InnerCorner});
}

void TRectRingRegion::UpdateBounds()
{
    const QRect first = FirstRect();
    const QRect second = SecondRect();
    // The rectangles share a centre, so comparing widths is enough while both margins go the same
    // way, inward or outward.
    Bounds = second.width() < first.width() ? first : second;
}

void TRectRingRegion::Move(int x0, int y0, int x1, int y1)
{
    const QPoint by(x1 - x0, y1 - y0);
    TopLeft += by;
    BottomRight += by;
    // InnerCorner has to move too, or the mirrored corner would shift by twice the distance.
    InnerCorner += by;
    BuildPath();
    UpdateBounds();
}

std::shared_ptr<TObjectWD> TRectRingRegion::Clone() const
{
    auto copy = std::make_shared<TRectRingRegion>(Canvas);
    copy->TopLeft = TopLeft;
    copy->BottomRight = BottomRight;
    copy->InnerCorner = InnerCorner;
    copy->BuildPath();
    copy->UpdateBounds();
    CopyMaterialTo(*copy);
    return copy;
}

void TRectRingRegion::Scale(int numX, int denX, int numY, int denY)
{
    // The mirrored corner is computed later from the scaled points, so opposite margins stay equal
    // despite truncation.
    for (QPoint* point : {&TopLeft, &BottomRight, &InnerCorner})
        *point = QPoint(ScaleCoordinate(point->x(), numX, denX), ScaleCoordinate(point->y(), numY, denY));
    BuildPath();
    UpdateBounds();
}

}  // namespace paving
