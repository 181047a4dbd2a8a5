// The record and hit test every drawn shape shares.
#include "paving/model/Shape.h"

#include "paving/model/DesignRecord.h"

namespace paving {

bool Shape::HitTest(int x, int y) const
{
    return Path.contains(QPointF(x, y));
}

void Shape::Save(RecordWriter& record) const
{
    record.WriteString(TypeName);
    record.WriteString(Name);
    SaveGeometry(record);
    if (LaysMaterial())
        SaveMaterial(record);
}

bool Shape::Load(RecordReader& record)
{
    std::optional<std::string> name = record.ReadString();
    if (!name)
        return false;
    Name = std::move(*name);
    if (!LoadGeometry(record))
        return false;
    UpdateBounds();
    BuildPath();
    return !LaysMaterial() || LoadMaterial(record);
}

std::optional<QPoint> ReadPoint(RecordReader& record)
{
    const std::optional<std::string> text = record.ReadString();
    return text ? TextToPoint(*text) : std::nullopt;
}

bool ReadPoints(RecordReader& record, std::initializer_list<QPoint*> points)
{
    for (QPoint* point : points) {
        const std::optional<QPoint> read = ReadPoint(record);
        if (!read)
            return false;
        *point = *read;
    }
    return true;
}

void WritePoints(RecordWriter& record, std::initializer_list<QPoint> points)
{
    for (const QPoint point : points)
        record.WriteString(PointToText(point));
}

}  // namespace paving
