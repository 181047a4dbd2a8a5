// The program's logo for printed pages ("ui\logo.bmp"): a Windows bitmap, a blue band with a
// white cube drawn in outline beside two white bars.
#pragma once

#include <filesystem>

namespace mkmedia {

// Writes the logo as a BMP file; false when it cannot be written.
[[nodiscard]] bool WriteLogoPicture(const std::filesystem::path& file);

}  // namespace mkmedia
