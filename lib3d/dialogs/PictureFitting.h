// Fitting a picture into a preview control: the largest rectangle of the picture's aspect
// centred in the bounds, and an area-coverage resampling to that size.
#pragma once

#include <QImage>
#include <QRect>

#include <optional>

namespace lib3d {

// `FitRectKeepAspect`: a wider picture spans the bounds' width and is centred vertically, a
// taller one spans their height and is centred horizontally; the same aspect gives the bounds.
[[nodiscard]] QRect FitRectKeepAspect(const QRect& bounds, int pictureWidth, int pictureHeight);

// `ScaleBitmap`: the picture resampled to width x height (16-bit sizes) by exact area coverage:
// each target pixel is the coverage-weighted sum of the source pixels under it, truncated.
// None when one axis would shrink while the other grows, or for an empty picture or size.
[[nodiscard]] std::optional<QImage> ScaleBitmap(const QImage& picture, int width, int height);

}  // namespace lib3d
