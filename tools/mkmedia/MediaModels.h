// The models and pictures of the program's media folder that the scene builders load, made by
// code. Sizes in scene units (100 mm), engine axes (y up); every model stands on y = 0 with its
// origin where the builders place it.
#pragma once

#include "Writer3ds.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mkmedia {

// One file of the media folder: its name and its bytes.
struct MediaFile {
    std::string name;
    std::string bytes;
};

// The room-shell models. The planes (floorplane, topplane, shadow) are 100 x 100 at y = 0,
// centred on the origin and facing up, the picture once over them: the builders scale them by
// the room's width and length / 100. wall.3ds is the front wall's box, 100 long in x (centred),
// 30 high, its room face at z = 0 and 1.2 (the default wall thickness) deep towards +z; the room
// shell scales it by length / 100 and height / 30 only. tjline.3ds (skirting) is 100 long,
// 1 high, 0.2 deep centred on z = 0, so half of it stands 10 mm out of a wall face; thline.3ds
// (crown line) hangs from y = 0 down to -2 with a triangular section 2 wide at the top, so
// scaled by 0.5 it is 100 mm high and stands 50 mm out of the wall. walltop, wallbt and
// wallside are unit boxes centred on the origin in x and z, which the builders size to fit.
[[nodiscard]] std::vector<std::pair<std::string, Mesh3ds>> RoomShellModels();

// The plan objects drawn from a model named after their kind ("\media\<kind>.c3d", found as
// the .3ds of that name): ceiling modules, filled rectangles, spotlights, columns, beams,
// straight wall pieces and balconies. Unit boxes standing on y = 0, centred in x and z, which
// the builders size to the object. No model for openings ("开口"): they keep the doorway clear
// and get only their sill.
[[nodiscard]] std::vector<std::pair<std::string, Mesh3ds>> PlanKindModels();

// alpha.3ds, the panel that pictures with an alpha channel are put on as models (found for
// "\media\alpha.c3d"): a square 10 wide and 10 high standing on y = 0, centred in x, in the
// plane z = 0 and facing -z, the picture upright over it once.
[[nodiscard]] std::pair<std::string, Mesh3ds> PicturePanelModel();

// shadow.tga (a soft rectangle) and shadowc.tga (a soft disc): 64 x 64 32-bit Targa pictures,
// black, the shadow in the alpha channel.
[[nodiscard]] std::vector<MediaFile> ShadowPictures();

// Every media file, models encoded.
[[nodiscard]] std::vector<MediaFile> MediaFiles();

// Writes every media file into the folder (which must exist); false when one cannot be written.
[[nodiscard]] bool WriteMediaFiles(const std::filesystem::path& folder);

}  // namespace mkmedia
