// The picture of the download placeholder ("download.jpg"): a grey square with an arrow pointing
// down onto a bar, the sign that a product's model is still being fetched.
#pragma once

#include <filesystem>

namespace mkmedia {

// Writes the picture as a JPEG file; false when it cannot be written.
[[nodiscard]] bool WriteDownloadPicture(const std::filesystem::path& file);

}  // namespace mkmedia
