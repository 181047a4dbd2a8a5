// The record and hit test every drawn shape shares.
#include "paving/model/Shape.h"

#include "paving/model/DesignRecord.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace paving {

namespace {

// Gives drawn shapes their area, hit test and record. CoveredArea passes the outline to
// FilledArea, which splits it into separate polygons and adds or subtracts the area of each. Save
// and Load handle the common items and leave geometry and material to virtual methods. Save writes
// the type name first but Load begins at the name, so the type name must have been read before
// Load is called.
double PolygonArea(const QPolygonF& polygon)
{
    double twice = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        // The corners (0,0), (4,0), (4,3), (0,3) add up to 24, half of which is the area 12; the
        // sign depends only on the drawing direction.
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

}  // namespace

double FilledArea(const QPainterPath& path)
{
    // Without crossing edges every outline lies wholly inside or outside another: one inside
    // an odd number of others is a hole.
    const QList<QPolygonF> outlines = path.simplified().toSubpathPolygons();
    double area = 0;
    for (qsizetype i = 0; i < outlines.size(); ++i) {
        if (outlines[i].isEmpty())
            continue;
        int depth = 0;
        for (qsizetype j = 0; j < outlines.size(); ++j) {
            // One corner is enough to place the whole outline, since outlines do not cross.
            if (j != i && outlines[j].containsPoint(outlines[i].front(), Qt::OddEvenFill))
                ++depth;
        }
        // A 10 by 10 square with a 4 by 4 hole gives 100 - 16 = 84.
        area += (depth % 2 == 0 ? 1 : -1) * PolygonArea(outlines[i]);
    }
    return std::max(area, 0.0);
}

double Shape::CoveredArea() const
{
    return FilledArea(Path);
}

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
    // A failure from here on leaves the object partly changed, with the new name already set.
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
        // Points read before the failure keep their new values.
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
