// The polygon region: outline, fill, record items, moves, copies and rescaling.
#include "paving/model/TPlineRegion.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TRegion.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace paving {

// Holds a polygon as an ordered list of points and derives the outline and the bounding box from
// it. Moving, rescaling and cloning set the points first and then rebuild both, because drawing
// takes the outline as it was last built. Reading a record fills just the points, so the outline
// and box must be rebuilt afterwards.
TPlineRegion::TPlineRegion(TMyCanvas& canvas) : Shape(canvas, "plineregion") {}

void TPlineRegion::BuildPath()
{
    Path = QPainterPath();
    if (Vertices.empty())
        return;
    // addPolygon leaves the shape open; closeSubpath adds the edge from the last vertex back to
    // the first.
    Path.addPolygon(QPolygon(QList<QPoint>(Vertices.begin(), Vertices.end())));
    Path.closeSubpath();
}

void TPlineRegion::Draw()
{
    FillRegion(Path, Vertices.empty() ? QPoint() : Vertices.front());
    if (Closing == 1 && Vertices.size() > 2) {
        TargetGraphics->setPen(QPen(QColor(255, 0, 0), 1.0));
        TargetGraphics->setBrush(Qt::NoBrush);
        // A first click at (200, 300) gives a square from (150, 250), so the ring has radius 50.
        // Qt counts arc angles in sixteenths of a degree, hence 360 * 16 for a full turn.
        TargetGraphics->drawArc(QRect(FirstVertex.x() - 50, FirstVertex.y() - 50, 100, 100), 0, 360 * 16);
    }
}

void TPlineRegion::SaveGeometry(RecordWriter& record) const
{
    record.WriteInt(static_cast<std::int32_t>(Vertices.size()));
    for (const QPoint vertex : Vertices)
        record.WriteString(PointToText(vertex));
}

bool TPlineRegion::LoadGeometry(RecordReader& record)
{
    const std::optional<std::int32_t> count = record.ReadInt();
    if (!count || *count < 1)
        return false;
    Vertices.clear();
    // The list grows as vertices are read, so a huge count reserves nothing up front. A failure
    // midway leaves the vertices read so far, and the caller must drop the object.
    for (std::int32_t i = 0; i < *count; ++i) {
        const std::optional<QPoint> vertex = ReadPoint(record);
        if (!vertex)
            return false;
        Vertices.push_back(*vertex);
    }
    return true;
}

void TPlineRegion::UpdateBounds()
{
    // Without vertices minmax_element returns the end iterator, which must not be dereferenced
    // below.
    if (Vertices.empty()) {
        Bounds = QRect();
        return;
    }
    const auto [minX, maxX] = std::minmax_element(Vertices.begin(), Vertices.end(),
                                                  [](QPoint a, QPoint b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(Vertices.begin(), Vertices.end(),
                                                  [](QPoint a, QPoint b) { return a.y() < b.y(); });
    Bounds = QRect(minX->x(), minY->y(), maxX->x() - minX->x(), maxY->y() - minY->y());
}

void TPlineRegion::Move(int x0, int y0, int x1, int y1)
{
    const QPoint by(x1 - x0, y1 - y0);
    for (QPoint& vertex : Vertices)
        vertex += by;
    BuildPath();
    UpdateBounds();
}

std::shared_ptr<TObjectWD> TPlineRegion::Clone() const
{
    auto copy = std::make_shared<TPlineRegion>(Canvas);
    // Closing is not copied, so the copy starts at 0 and shows no ring.
    copy->FirstVertex = FirstVertex;
    copy->Vertices = Vertices;
    copy->BuildPath();
    copy->UpdateBounds();
    CopyMaterialTo(*copy);
    return copy;
}

void TPlineRegion::Scale(int numX, int denX, int numY, int denY)
{
    for (QPoint& vertex : Vertices)
        vertex = QPoint(ScaleCoordinate(vertex.x(), numX, denX), ScaleCoordinate(vertex.y(), numY, denY));
    BuildPath();
    UpdateBounds();
}

}  // namespace paving
