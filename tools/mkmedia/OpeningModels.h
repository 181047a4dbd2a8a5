// Further door and window models of the palette's buildings: a door of a wide and a narrow leaf,
// a sliding window and a top-hung window, each with frame, leaves, glass and handles. Sizes in
// scene units (100 mm), centred in x, standing on y = 0, the wall's middle at z = 0.
#pragma once

#include "Writer3ds.h"

#include <string>
#include <utility>
#include <vector>

namespace mkmedia {

// "子母门.3ds" (1200 x 2100), "推拉窗.3ds" (1500 x 1500) and "上悬窗.3ds" (1200 x 900).
[[nodiscard]] std::vector<std::pair<std::string, std::vector<Mesh3ds>>> MoreOpeningModels();

}  // namespace mkmedia
