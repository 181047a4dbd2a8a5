// Straightening a quadrilateral of a picture (a tile photographed at an angle) into an upright
// rectangle by a projective mapping.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <functional>
#include <optional>

namespace designer::imagetools {

// The largest cut-out side the tool straightens (2000 itself is allowed).
inline constexpr int MaxStraightenSide = 2000;
inline constexpr char StraightenTooLarge[] = "图像尺寸超出处理范围。";

// Corners in picture pixels: top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<QPoint, 4>;

// The corners' bounding box, right and bottom included.
[[nodiscard]] QRect CutOutRect(const Quad& corners);

// Maps the whole bounding-box-sized result onto the quadrilateral and samples the picture
// bilinearly; samples outside the picture take its nearest edge pixel. progress receives the
// fraction done. None when the bounding box exceeds MaxStraightenSide or the quadrilateral is
// degenerate.
[[nodiscard]] std::optional<QImage> Straighten(const QImage& picture, const Quad& corners,
                                               const std::function<void(double)>& progress = {});

}  // namespace designer::imagetools
