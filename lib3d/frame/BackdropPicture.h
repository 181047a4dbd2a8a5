// The backdrop picture of a scene of type 4: the host's picture fitted into the view, on a
// bitmap whose sides are powers of two (the texture sizes every driver takes unscaled).
#pragma once

#include <QImage>

#include <cstdint>
#include <optional>

namespace lib3d {

struct BackdropFit {
    int width = 0;  // the fitted picture
    int height = 0;
    int bitmapWidth = 0;  // the smallest powers of two that hold it
    int bitmapHeight = 0;
};

// A picture of pictureWidth x pictureHeight fitted into width x height with its aspect kept
// (the side that does not fill is truncated to whole pixels). Nothing for an empty picture or
// an empty view.
[[nodiscard]] std::optional<BackdropFit> FitBackdropSize(int pictureWidth, int pictureHeight, int width, int height);

// The bitmap of the fit: the opaque colour (0x00RRGGBB) with the picture scaled smoothly into
// its top-left corner.
[[nodiscard]] QImage RenderBackdrop(const QImage& picture, const BackdropFit& fit, std::uint32_t backgroundColour);

}  // namespace lib3d
