// Pictures of the furniture models, drawn by our own small renderer: the model seen from the
// front left and a little above, its faces flat-shaded under one light, kept in front by a depth
// buffer.
#pragma once

#include "tools/mkmedia/Writer3ds.h"

#include <QImage>

#include <vector>

namespace mkpalette {

inline constexpr int ThumbnailWidth = 160;
inline constexpr int ThumbnailHeight = 120;

// The parts fitted into a white picture of the thumbnail's size.
[[nodiscard]] QImage RenderThumbnail(const std::vector<mkmedia::Mesh3ds>& parts);

}  // namespace mkpalette
