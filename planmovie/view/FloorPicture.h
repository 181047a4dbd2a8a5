// Where a floor's picture lies in the plan: as the 3D side lays it on the floor.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace planmovie {

// The brush transform, picture pixels to plan units, of a floor picture one tile of which covers
// `tileWidth` x `tileLength` mm, turned by `angle` degrees (the record's `bmpa`). The 3D side
// maps a floor's picture over the floor's box: tiles start at the box's right and top edges and
// are turned about that corner, a quarter turn laying the tile's length across x. A picture laid
// in 3D comes at the floor's own size and so covers the box once.
[[nodiscard]] QTransform FloorPictureTransform(const QRectF& box, const QSizeF& picture, double tileWidth,
                                               double tileLength, double angle);

}  // namespace planmovie
