// The curtain bodies of the cabinet library ("\定制产品\模型\"), made by code: a pleated body
// hanging closed and the same body tied back at both sides under a lace valance.
#pragma once

#include "Writer3ds.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mkmedia {

// 帘身.3ds: a closed body 2400 mm wide (x), 2600 high (y) and 100 deep (z), of 24 pleats;
// 挽起帘身(带花边).3ds: in the same box, two gathered side panels 360 mm wide, each tied 1000 mm
// up, under a 200 mm lace band with a scalloped lower edge. Both from the origin, in scene units
// of 100 mm; the library sizes them to their part.
[[nodiscard]] std::vector<std::pair<std::string, Mesh3ds>> CurtainModels();

// Writes both into the folder (which must exist); false when one cannot be written.
[[nodiscard]] bool WriteCurtainModels(const std::filesystem::path& folder);

}  // namespace mkmedia
