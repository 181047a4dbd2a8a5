// Edits of single cabinet groups by their kind: a drawer ("抽屉") given the rail and covers of
// its settings dialog, and a curtain body ("帘身") rolled up into its tied-back model.
#pragma once

#include "lib3d/cabinet/groups/DrawerRails.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lib3d {

class CDrawerUnit;
class CGuiGroup;

// What the drawer settings dialog answers for an existing drawer: the rail and the covers
// ("内嵌" 0, "半盖" 1, "全盖" 2).
struct DrawerSettingsAnswer {
    DrawerRail rail;
    std::int32_t coverUp = 0;
    std::int32_t coverDown = 0;
    std::int32_t coverLeft = 0;
    std::int32_t coverRight = 0;
};

// The drawer's front goes to its composition's depth less `GD` (18 without one), its depth
// becomes the rail's length plus its `MD` (18 without one) with the front kept there; then it
// takes the rail (`TW` its width) and the covers, rebuilds its nodes and fits itself to its
// space. Nothing for a drawer without a composition.
void ApplyDrawerSettings(CDrawerUnit& drawer, const DrawerSettingsAnswer& answer);

// The model file of a rolled-up curtain body.
inline constexpr std::string_view RolledUpCurtainModel = "挽起帘身(带花边).c3d";

// The curtain body's model swapped for the rolled-up one under `programFolder`'s library
// ("\定制产品\模型\", in whichever model format the library holds it), 20 mm less deep, its nodes
// rebuilt. A body rolled up already (its model of that name in any format) is left as it is.
// False, nothing changed, for a group that is no curtain's body with a model, or when the
// rolled-up model is missing.
[[nodiscard]] bool RollUpCurtainBody(CGuiGroup& body, std::string_view programFolder);

}  // namespace lib3d
