// The rectangle region: its outline, fill, hit test, record, moves, copies and rescaling.
#include "paving/model/TRegion.h"

#include "paving/model/DesignRecord.h"

#include <cstdint>

namespace paving {

TRegion::TRegion(TMyCanvas& canvas) : TObjectWD(canvas, "region") {}

void TRegion::BuildPath()
{
    Path = QPainterPath();
    Path.addRect(TopLeft.x(), TopLeft.y(), BottomRight.x() - TopLeft.x() - 1, BottomRight.y() - TopLeft.y() - 1);
}

void TRegion::Draw()
{
    FillRegion(Path, TopLeft);
}

bool TRegion::HitTest(int x, int y) const
{
    return Path.contains(QPointF(x, y));
}

void TRegion::Save(RecordWriter& record) const
{
    record.WriteString(TypeName);
    record.WriteString(Name);
    record.WriteString(PointToText(TopLeft));
    record.WriteString(PointToText(BottomRight));
    SaveMaterial(record);
}

bool TRegion::Load(RecordReader& record)
{
    TopLeft = BottomRight = QPoint(0, 0);
    std::optional<std::string> name = record.ReadString();
    if (!name)
        return false;
    Name = std::move(*name);
    for (QPoint* corner : {&TopLeft, &BottomRight}) {
        const std::optional<std::string> text = record.ReadString();
        const std::optional<QPoint> point = text ? TextToPoint(*text) : std::nullopt;
        if (!point)
            return false;
        *corner = *point;
    }
    BuildPath();
    UpdateBounds();
    return LoadMaterial(record);
}

void TRegion::UpdateBounds()
{
    Bounds = QRect(TopLeft.x(), TopLeft.y(), BottomRight.x() - TopLeft.x(), BottomRight.y() - TopLeft.y());
}

void TRegion::Move(int x0, int y0, int x1, int y1)
{
    const QPoint by(x1 - x0, y1 - y0);
    TopLeft += by;
    BottomRight += by;
    BuildPath();
    UpdateBounds();
}

std::shared_ptr<TObjectWD> TRegion::Clone() const
{
    auto copy = std::make_shared<TRegion>(Canvas);
    copy->TopLeft = TopLeft;
    copy->BottomRight = BottomRight;
    copy->BuildPath();
    copy->UpdateBounds();
    CopyMaterialTo(*copy);
    return copy;
}

void TRegion::Scale(int numX, int denX, int numY, int denY)
{
    TopLeft = QPoint(ScaleCoordinate(TopLeft.x(), numX, denX), ScaleCoordinate(TopLeft.y(), numY, denY));
    BottomRight = QPoint(ScaleCoordinate(BottomRight.x(), numX, denX), ScaleCoordinate(BottomRight.y(), numY, denY));
    BuildPath();
    UpdateBounds();
}

int ScaleCoordinate(int x, int num, int den)
{
    if (den == 0)
        return x;
    return static_cast<int>(std::int64_t(x) * num / den);
}

}  // namespace paving
