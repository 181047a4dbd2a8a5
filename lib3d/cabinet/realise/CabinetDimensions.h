// The dimension lines of cabinets: an inner group's gaps to the sides of its bay, and a whole
// cabinet's gaps along its wall to the next cabinet, opening or wall end. They go on the same
// sheet as the other dimension lines (DimensionOverlay.h).
#pragma once

#include "lib3d/cabinet/realise/DimensionOverlay.h"

#include <vector3d.h>

#include <vector>

namespace lib3d {

class CGuiGroup;
class CabinetRealiser;

// `DrawPartBayDimensions`: "L:", "R:", "F:" (top) and "B:" (bottom) from each side of the bay to
// the group's side, each shown when its gap is at least a millimetre and the bay side is on the
// screen. An upward flap door ("上翻门") hangs from its z: its top is z, its bottom z - height.
// False without a parent, for trims and without a bay.
bool DrawPartBayDimensions(CabinetRealiser& realiser, DimensionSheet& sheet, const CGuiGroup& group);

// `DrawGroupNeighbourDimensions`: "L:" from the end of the free run left of the composition to its
// left end, "R:" from its right end to the end of the run on its right, along its wall (its own,
// else the wall it faces), each shown when the run's end is on the screen. False without a wall.
bool DrawGroupNeighbourDimensions(CabinetRealiser& realiser, DimensionSheet& sheet, CGuiGroup& composition);

// `AppendPartSpanPoints`: the two run ends of the same construction, left then right, appended to
// `points` (scene units). False, nothing appended, without a wall.
bool AppendPartSpanPoints(CabinetRealiser& realiser, CGuiGroup& composition, std::vector<irr::core::vector3df>& points);

}  // namespace lib3d
