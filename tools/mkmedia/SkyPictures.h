// The pictures of the day and night environments ("daytime.jpg", "nighttime.jpg"), which the
// scene puts on every face of its sky box: sky above the middle, the ground below it.
#pragma once

#include <filesystem>

namespace mkmedia {

// Writes both pictures into the media folder; false when one cannot be written.
[[nodiscard]] bool WriteSkyPictures(const std::filesystem::path& media);

}  // namespace mkmedia
