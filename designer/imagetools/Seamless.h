// Seamless tiles: the strip at the left (top) edge is cross-faded with the strip that lies as
// far before the right (bottom) edge, and the picture is cut so that its last column runs on
// into the first one of the next repetition.
#pragma once

#include <QImage>
#include <QSize>

namespace designer::imagetools {

// 24-bit copies; column x < X becomes trunc(w·P(x) + (1 − w)·P(x + W − X)) with w = x / X.
[[nodiscard]] QImage SeamBlendX(const QImage& picture, int x);
[[nodiscard]] QImage SeamBlendY(const QImage& picture, int y);

// The (W − X) × (H − Y) tile; X and Y are kept within 0 … trunc(W / 2) and 0 … trunc(H / 2).
[[nodiscard]] QImage SeamlessTile(const QImage& picture, int x, int y);

// A picture of the given size covered with the tile repeated from the origin.
[[nodiscard]] QImage FillTiled(const QImage& tile, QSize size);

}  // namespace designer::imagetools
