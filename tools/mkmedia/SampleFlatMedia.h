// The models and pictures of the bundled sample flat: doors and windows, furniture and a pendant
// lamp for the product model folder, and the floor and wall pictures for the media folder. Made
// by code, plain-coloured parts of boxes; sizes in scene units (100 mm), each model standing on
// y = 0, centred in x and z, its front (seat, foot end) towards -z.
#pragma once

#include "MediaModels.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mkmedia {

// The sample's product models, each a list of parts with their own colours. The door's and the
// window's titles end with "门" and "窗": the scene builders make them openings (kind 4).
[[nodiscard]] std::vector<std::pair<std::string, std::vector<Mesh3ds>>> SampleModels();

// The models of the palette's doors and windows ("单开门", "双开门", "推拉门", "子母门", "平开窗",
// "落地窗", "推拉窗", "上悬窗"), which the library keeps in "product/buildings": frame, leaves,
// glass and handles.
[[nodiscard]] std::vector<std::pair<std::string, std::vector<Mesh3ds>>> BuildingModels();

// floorwood.bmp (planks), floortile.bmp (square tiles with joints) and wallpaint.bmp (a
// slightly mottled paint): 24-bit pictures, each tiling seamlessly.
[[nodiscard]] std::vector<MediaFile> SamplePictures();

// Writes the models into `models`, the door and window models into the "buildings" folder beside
// it (made when missing) and the pictures into `media` (both must exist); false when one file
// cannot be written.
[[nodiscard]] bool WriteSampleFiles(const std::filesystem::path& models, const std::filesystem::path& media);

}  // namespace mkmedia
