// The circle ring: outline, fill, hit test, record, moves, copies and rescaling.
#include "paving/model/TCircleRingRegion.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TCircleRegion.h"
#include "paving/model/TRegion.h"

namespace paving {

TCircleRingRegion::TCircleRingRegion(TMyCanvas& canvas) : TObjectWD(canvas, "circleringregion") {}

void TCircleRingRegion::BuildPath()
{
    Path = QPainterPath();
    AddCircleArc(Path, Centre, FirstRadius());
    AddCircleArc(Path, Centre, SecondRadius());
}

void TCircleRingRegion::Draw()
{
    const int r = OuterRadius();
    const QPoint anchor = FillMode == FillRunningBond ? Centre : Centre - QPoint(r, r);
    FillRegion(Path, anchor);
}

bool TCircleRingRegion::HitTest(int x, int y) const
{
    return Path.contains(QPointF(x, y));
}

void TCircleRingRegion::Save(RecordWriter& record) const
{
    record.WriteString(TypeName);
    record.WriteString(Name);
    for (const QPoint point : {Centre, FirstRimPoint, SecondRimPoint})
        record.WriteString(PointToText(point));
    SaveMaterial(record);
}

bool TCircleRingRegion::Load(RecordReader& record)
{
    if (!LoadName(record))
        return false;
    for (QPoint* point : {&Centre, &FirstRimPoint, &SecondRimPoint}) {
        const std::optional<QPoint> read = ReadPoint(record);
        if (!read)
            return false;
        *point = *read;
    }
    BuildPath();
    UpdateBounds();
    return LoadMaterial(record);
}

void TCircleRingRegion::UpdateBounds()
{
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
