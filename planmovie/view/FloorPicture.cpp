#include "planmovie/view/FloorPicture.h"

#include "protocol/Units.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace planmovie {

QTransform FloorPictureTransform(const QRectF& box, const QSizeF& picture, double tileWidth, double tileLength,
                                 double angle)
{
    // The 3D side's turn is 180 degrees less the record's; at a quarter turn it fits the
    // picture's sides the other way round.
    const double turn = std::fabs(180.0 - angle);
    if (turn == 90.0 || turn == 270.0)
        std::swap(tileWidth, tileLength);
    const double alongX = protocol::MmToPlanUnits(tileWidth);
    const double alongY = protocol::MmToPlanUnits(tileLength);
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // A picture point (u, v) in tiles lies (c u - s v, s u + c v) tiles from the corner.
    return QTransform(alongX * c / picture.width(), alongY * s / picture.width(), -alongX * s / picture.height(),
                      alongY * c / picture.height(), box.right(), box.top());
}

}  // namespace planmovie
