// The pictures the design program's 定制产品 palette shows beside the bundled templates other than
// the doors (DoorPictures.h): wardrobes, cabinet bodies, shelves, drawers, handles, racks,
// panelling, ceilings, trims, caps, curtains and sections, each a small drawing by code named
// after its template ("整体衣柜\两门衣柜.jpg" beside "整体衣柜\两门衣柜.xml"); and the wardrobe
// fronts of one to eight hinged or sliding leaves ("整体衣柜\门样\掩门3.jpg").
#pragma once

#include <filesystem>

namespace mkmedia {

// Writes every picture under the cabinet library folder (folders made when missing); false when
// one cannot be written.
[[nodiscard]] bool WritePalettePictures(const std::filesystem::path& library);

}  // namespace mkmedia
