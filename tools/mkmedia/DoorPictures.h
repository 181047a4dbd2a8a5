// The pictures the design program's 定制产品 palette shows beside the door templates: a sliding
// door's two overlapping framed leaves ("柜门\移门\移门.jpg") and a hinged door's leaf with its
// handle ("柜门\掩门\掩门.jpg"), drawn by code.
#pragma once

#include <filesystem>

namespace mkmedia {

// Writes both pictures under the cabinet library folder (its "柜门" subfolders made when
// missing); false when one cannot be written.
[[nodiscard]] bool WriteDoorPictures(const std::filesystem::path& library);

}  // namespace mkmedia
