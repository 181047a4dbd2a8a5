// Modules dropped into a bay of a wardrobe: the function parts of a saved module file, or those
// of a composition template sized to the bay. Both clear the function parts standing in the bay
// first, but only once the file has loaded and passed its limits, and fit the new parts to it.
#pragma once

#include "lib3d/commands/cabinet/CabinetCommandContext.h"

#include <vector3d.h>

#include <string_view>

namespace lib3d {

class CGuiGroup;

// `LoadModuleIntoBay`: the module's groups re-evaluated against the picked group's composition
// and moved by the bay's left side less the module's own left reference. The bay is the space
// around the drop point (a scene point) for a picked "柜体", "中侧板" or "中竖板", else the
// space around the picked group. False, nothing changed, when the picked group stands in no
// composition, no bay is found or the module does not load.
bool LoadModuleIntoBay(CabinetCommandContext& c, CGuiGroup& picked, std::string_view modulePath,
                       const irr::core::vector3df& dropPoint);

// `LoadCompositionIntoBay`: the template's function parts (not its "柜体", "柜脚" or "支脚")
// after the template was made as wide as the bay with no side thickness. A bay more than 36 mm
// narrower than the template's `W` minimum, or wider than its maximum, is told to the user
// ("宽度小于柜体最小值。", "宽度大于柜体最大值。") and refused. False, nothing changed, on any
// refusal, as above.
bool LoadCompositionIntoBay(CabinetCommandContext& c, CGuiGroup& picked, const irr::core::vector3df& dropPoint,
                            std::string_view templatePath);

}  // namespace lib3d
