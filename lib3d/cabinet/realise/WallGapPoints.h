// The free wall on either side of a whole cabinet: where the run it stands in begins and ends,
// up to the cabinets, openings and columns beside it or the wall's own ends. Scene units.
#pragma once

#include <vector3d.h>

#include <vector>

namespace lib3d {

class CComposeGroup;
class CabinetRealiser;

struct CompositionWallGaps {
    irr::core::vector3df leftEnd;   // the cabinet's left end, half way up it
    irr::core::vector3df rightEnd;  // its right end at the same height
    irr::core::vector3df leftGap;   // where the free wall before it begins
    irr::core::vector3df rightGap;  // where the free wall after it ends
};

// The gaps of the composition at its wall, or, without one, at the nearest wall behind it that
// faces it (within its depth). False without such a wall.
[[nodiscard]] bool FindCompositionWallGaps(CabinetRealiser& realiser, const CComposeGroup& composition,
                                           CompositionWallGaps& gaps);

// `AppendPartSpanPoints`: the left and then the right gap point appended to `points`; false,
// nothing appended, without a wall.
bool AppendPartSpanPoints(CabinetRealiser& realiser, const CComposeGroup& composition,
                          std::vector<irr::core::vector3df>& points);

}  // namespace lib3d
