// A door dropped onto a wardrobe (scene command 5142), with whether it replaces what stands there
// and the count of its leaves asked of the user on a free wardrobe.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <vector3d.h>

#include <string_view>

namespace lib3d {

// `PlaceDoor`: the template file onto `picked` where the user dropped it (`point`, scene units),
// as `DoorPlacement` checks, sizes and lays it; between the checks and the leaves, "是否替换现有物体？"
// asks whether a replacing drop goes on, then the count dialog asks its question, if there is one.
// False, nothing changed, when nothing was placed or the replacement was declined; the caller draws
// the frame.
[[nodiscard]] bool PlaceDoor(CabinetRealiser& realiser, CGuiGroup& picked, std::string_view templatePath,
                             const irr::core::vector3df& point);

}  // namespace lib3d
