// The bundled sample rooms: three furnished designs made of the catalogue's pieces, kept where a
// downloaded sample room is unpacked ("\elements\samples\<name>\<name>.cfd"), each with a
// picture of its plan ("<name>.jpg") beside it.
#pragma once

#include "FurnitureCatalogue.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mkpalette {

// Writes the designs (GBK, CR LF) and their pictures; false when one cannot be written.
[[nodiscard]] bool WriteSampleRooms(const std::filesystem::path& programFolder, const std::vector<FurniturePiece>& pieces);

}  // namespace mkpalette
