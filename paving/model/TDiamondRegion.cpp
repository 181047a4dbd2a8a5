// The diamond region: outline, fill, record items, moves, copies and rescaling.
#include "paving/model/TDiamondRegion.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TRegion.h"

#include <QPolygon>

namespace paving {

// Keeps a diamond as its centre and the top-left corner of its bounding box; the four vertices,
// the path and the bounds follow from these two points. Move, Clone and Scale change the points
// and then call BuildPath and UpdateBounds, so the derived values stay in step.
TDiamondRegion::TDiamondRegion(TMyCanvas& canvas) : Shape(canvas, "diamondregion") {}

void TDiamondRegion::BuildPath()
{
    const QPoint c = Centre;
    const QPoint k = Corner;
    // The far sides are the corner mirrored in the centre: centre (50,40) and corner (20,10) give
    // top (50,10), right (80,40), bottom (50,70) and left (20,40).
    Vertices = {{c.x(), k.y()}, {2 * c.x() - k.x(), c.y()}, {c.x(), 2 * c.y() - k.y()}, {k.x(), c.y()}};
    Path = QPainterPath();
    Path.addPolygon(QPolygon(QList<QPoint>(Vertices.begin(), Vertices.end())));
    // Adding a polygon leaves it open; this draws the last side, from left to top.
    Path.closeSubpath();
}

void TDiamondRegion::Draw()
{
    FillRegion(Path, Centre);
}

void TDiamondRegion::SaveGeometry(RecordWriter& record) const
{
    WritePoints(record, {Centre, Corner});
}

bool TDiamondRegion::LoadGeometry(RecordReader& record)
{
    return ReadPoints(record, {&Centre, &Corner});
}

void TDiamondRegion::UpdateBounds()
{
    // Width and height are positive only while the corner lies above and to the left of the
    // centre.
    Bounds = QRect(Corner.x(), Corner.y(), 2 * (Centre.x() - Corner.x()), 2 * (Centre.y() - Corner.y()));
}

void TDiamondRegion::Move(int x0, int y0, int x1, int y1)
{
    const QPoint by(x1 - x0, y1 - y0);
    Centre += by;
    Corner += by;
    BuildPath();
    UpdateBounds();
}

std::shared_ptr<TObjectWD> TDiamondRegion::Clone() const
{
    auto copy = std::make_shared<TDiamondRegion>(Canvas);
    copy->Centre = Centre;
    copy->Corner = Corner;
    copy->BuildPath();
    copy->UpdateBounds();
    CopyMaterialTo(*copy);
    return copy;
}

void TDiamondRegion::Scale(int numX, int denX, int numY, int denY)
{
    for (QPoint* point : {&Centre, &Corner})
        *point = QPoint(ScaleCoordinate(point->x(), numX, denX), ScaleCoordinate(point->y(), numY, denY));
    BuildPath();
    UpdateBounds();
}

}  // namespace paving
