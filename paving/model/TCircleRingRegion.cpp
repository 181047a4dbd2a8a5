// The circle ring: outline, fill, record items, moves, copies and rescaling.
#include "paving/model/TCircleRingRegion.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TCircleRegion.h"
#include "paving/model/TRegion.h"

namespace paving {

// Keeps a ring as a centre and one rim point for each circle, from which the radii, path and
// bounds are derived. Move, Clone and Scale set the points first and then rebuild Path and Bounds,
// which would otherwise still describe the old ring. Neither circle has to be the outer one, so
// drawing and bounds take the larger radius.
TCircleRingRegion::TCircleRingRegion(TMyCanvas& canvas) : Shape(canvas, "circleringregion") {}

void TCircleRingRegion::BuildPath()
{
    Path = QPainterPath();
    AddCircleArc(Path, Centre, FirstRadius());
    // Both arcs start and end at 0 degrees, so the line joining them is retraced when the fill
    // closes the figure and encloses no area. Equal radii leave nothing to fill.
    AddCircleArc(Path, Centre, SecondRadius());
}

void TCircleRingRegion::Draw()
{
    const int r = OuterRadius();
    const QPoint anchor = FillMode == FillRunningBond ? Centre : Centre - QPoint(r, r);
    FillRegion(Path, anchor);
}

void TCircleRingRegion::SaveGeometry(RecordWriter& record) const
{
    // LoadGeometry reads the points in this same order.
    WritePoints(record, {Centre, FirstRimPoint, SecondRimPoint});
}

bool TCircleRingRegion::LoadGeometry(RecordReader& record)
{
    return ReadPoints(record, {&Centre, &FirstRimPoint, &SecondRimPoint});
}

void TCircleRingRegion::UpdateBounds()
{
    // Radii of 20 and 50, in either order, give a box 100 pixels wide.
    const int r = OuterRadius();
    Bounds = QRect(Centre.x() - r, Centre.y() - r, 2 * r, 2 * r);
}

void TCircleRingRegion::Move(int x0, int y0, int x1, int y1)
{
    const QPoint by(x1 - x0, y1 - y0);
    for (QPoint* point : {&Centre, &FirstRimPoint, &SecondRimPoint})
        *point += by;
    BuildPath();
    UpdateBounds();
}

std::shared_ptr<TObjectWD> TCircleRingRegion::Clone() const
{
    auto copy = std::make_shared<TCircleRingRegion>(Canvas);
    copy->Centre = Centre;
    copy->FirstRimPoint = FirstRimPoint;
    copy->SecondRimPoint = SecondRimPoint;
    copy->BuildPath();
    copy->UpdateBounds();
    CopyMaterialTo(*copy);
    return copy;
}

void TCircleRingRegion::Scale(int numX, int denX, int numY, int denY)
{
    for (QPoint* point : {&Centre, &FirstRimPoint, &SecondRimPoint})
        *point = QPoint(ScaleCoordinate(point->x(), numX, denX), ScaleCoordinate(point->y(), numY, denY));
    BuildPath();
    UpdateBounds();
}

}  // namespace paving
