// A composition's width changed through its side decorative columns ("侧饰柱"), and the widths
// such a column may have: 125 or 182 mm beside a single wardrobe of style "2", also 68 mm
// beside any other.
#pragma once

#include "lib3d/commands/cabinet/CabinetCommandContext.h"

#include <string_view>

namespace lib3d {

class CComposeGroup;
class CGuiGroup;

// `SetCompositionSideThickness`: "TL" (or "TR") becomes `value` and the composition grows by
// what the left (right) side column's width falls short of it. False without that column. Any
// other name changes nothing. The caller draws the frame.
bool SetCompositionSideThickness(CabinetCommandContext& c, CComposeGroup& composition, std::string_view name,
                                 double value);

// `SetSideColumnParam`: `param` is a name and a number joined by a comma. "W" on a corner
// cabinet ("转角柜") sets its `WZ`; on the left (else the right) column of another composition
// it must be an allowed width ("单女房侧饰柱宽度只能是125或182", "一字柜侧饰柱宽度只能是68、125或182",
// caption "提示", nothing changed) and then sets `TL` (`TR`) and widens the composition as
// above. "D" makes the column that deep and the composition's `TZ` follows. False, nothing
// changed, on a refused width, without a right column, or for a column in no composition.
bool SetSideColumnParam(CabinetCommandContext& c, CGuiGroup& column, std::string_view param);

}  // namespace lib3d
