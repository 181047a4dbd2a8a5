// The rectangle region: its outline, fill, record items, moves, copies and rescaling.
#include "paving/model/TRegion.h"

#include "paving/model/DesignRecord.h"

#include <cmath>
#include <cstdint>

namespace paving {

// Keeps a rectangle as two corners and derives its outline and bounds from them, rebuilding both
// after a move, a rescale or a clone. It also supplies the coordinate scaling that the polygon and
// the rectangular ring use.
TRegion::TRegion(TMyCanvas& canvas) : Shape(canvas, "region") {}

void TRegion::BuildPath()
{
    Path = QPainterPath();
    // Corners (10, 10) and (110, 60) give a path of 99 by 49, while UpdateBounds gives 100 by 50
    // and CoveredArea 5000.
    Path.addRect(TopLeft.x(), TopLeft.y(), BottomRight.x() - TopLeft.x() - 1, BottomRight.y() - TopLeft.y() - 1);
}

double TRegion::CoveredArea() const
{
    // Converting to double before subtracting keeps far-apart corners from overflowing int.
    return std::abs(double(BottomRight.x()) - TopLeft.x()) * std::abs(double(BottomRight.y()) - TopLeft.y());
}

void TRegion::Draw()
{
    FillRegion(Path, TopLeft);
}

void TRegion::SaveGeometry(RecordWriter& record) const
{
    WritePoints(record, {TopLeft, BottomRight});
}

bool TRegion::LoadGeometry(RecordReader& record)
{
    return ReadPoints(record, {&TopLeft, &BottomRight});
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
    // Corners are scaled, not the size: x from 5 to 16 at 1/2 becomes 2 to 8. Regions sharing a
    // coordinate therefore still share it afterwards.
    TopLeft = QPoint(ScaleCoordinate(TopLeft.x(), numX, denX), ScaleCoordinate(TopLeft.y(), numY, denY));
    BottomRight = QPoint(ScaleCoordinate(BottomRight.x(), numX, denX), ScaleCoordinate(BottomRight.y(), numY, denY));
    BuildPath();
    UpdateBounds();
}

int ScaleCoordinate(int x, int num, int den)
{
    if (den == 0)
        return x;
    // x is widened before the multiplication; 50000 * 50000 would already overflow 32 bits.
    // Truncation makes 7 at 1/2 into 3 and -7 into -3, so scaling back may not restore the old
    // value.
    return static_cast<int>(std::int64_t(x) * num / den);
}

}  // namespace paving
