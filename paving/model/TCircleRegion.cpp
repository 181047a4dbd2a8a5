// The circle region: outline, fill, record items, moves, copies and rescaling.
#include "paving/model/TCircleRegion.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TRegion.h"

namespace paving {

// Keeps a circle as two points, Centre and RimPoint; the fill path and bounding box are derived
// from them. Whatever changes the points must run BuildPath and UpdateBounds afterwards, as Move,
// Clone and Scale do, or drawing and bounds would show the old circle. LoadGeometry sets only the
// points. AddCircleArc is a free function because the ring builds its two circles with it too.
TCircleRegion::TCircleRegion(TMyCanvas& canvas) : Shape(canvas, "circleregion") {}

void AddCircleArc(QPainterPath& path, QPoint centre, int radius)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    // Joined to the figure's last point by a line, as a second arc of a ring is.
    if (path.elementCount() == 0)
        path.arcMoveTo(box, 0);
    // Without the arcMoveTo above, an empty path would begin with a stray line from the origin to
    // the circle's right-hand point.
    path.arcTo(box, 0, 360);
}

void TCircleRegion::BuildPath()
{
    Path = QPainterPath();
    AddCircleArc(Path, Centre, Radius());
}

void TCircleRegion::Draw()
{
    const int r = Radius();
    const QPoint anchor = FillMode == FillRunningBond ? Centre : Centre - QPoint(r, r);
    FillRegion(Path, anchor);
}

void TCircleRegion::SaveGeometry(RecordWriter& record) const
{
    // The order must match LoadGeometry, which reads the centre first.
    WritePoints(record, {Centre, RimPoint});
}

bool TCircleRegion::LoadGeometry(RecordReader& record)
{
    return ReadPoints(record, {&Centre, &RimPoint});
}

void TCircleRegion::UpdateBounds()
{
    const int r = Radius();
    Bounds = QRect(Centre.x() - r, Centre.y() - r, 2 * r, 2 * r);
}

void TCircleRegion::Move(int x0, int y0, int x1, int y1)
{
    const QPoint by(x1 - x0, y1 - y0);
    Centre += by;
    RimPoint += by;
    BuildPath();
    UpdateBounds();
}

std::shared_ptr<TObjectWD> TCircleRegion::Clone() const
{
    auto copy = std::make_shared<TCircleRegion>(Canvas);
    copy->Centre = Centre;
    copy->RimPoint = RimPoint;
    copy->BuildPath();
    copy->UpdateBounds();
    CopyMaterialTo(*copy);
    return copy;
}

void TCircleRegion::Scale(int numX, int denX, int numY, int denY)
{
    // With unequal factors the new radius depends on where the rim point lies: doubling x alone
    // doubles it for a rim point level with the centre and leaves it for one straight above.
    for (QPoint* point : {&Centre, &RimPoint})
        *point = QPoint(ScaleCoordinate(point->x(), numX, denX), ScaleCoordinate(point->y(), numY, denY));
    BuildPath();
    UpdateBounds();
}

}  // namespace paving
