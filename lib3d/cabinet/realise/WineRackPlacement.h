// A wine rack ("酒格架") dropped into a whole-cabinet composition: it fills the bay around the
// drop point, standing in front of the back board there.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <vector3d.h>

#include <string_view>

namespace lib3d {

// `PlaceWineRackInBay`: the rack of the template as wide and high as the bay around the scene
// point, from the front face of the back board there (its offset formula as fy) to the front
// less GD (its depth formula as fsy), its grid laid out, in the composition's material,
// realised with an undo entry. True without change for a template of another kind; false,
// nothing kept, without a bay or a loadable rack.
[[nodiscard]] bool PlaceWineRackInBay(CabinetRealiser& realiser, CComposeGroup& composition,
                                      const irr::core::vector3df& point, std::string_view templatePath);

}  // namespace lib3d
