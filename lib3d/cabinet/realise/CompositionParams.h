// A whole-cabinet composition, a curtain included, changed from the parameter text of the host's
// property panel: name, place along its wall, size, variables, height, material and the fitting
// of its parts.
#pragma once

#include <string_view>

namespace lib3d {

class CComposeGroup;
class CabinetRealiser;

// `UpdateCompositionFromParams`: each key of the record that is given changes the composition:
// "Name"; "PosType" 1 or 2 with "Distance" (and "Width", else the composition's width) slides it
// along its wall to that distance from the wall's first or second end (other values, or no wall,
// leave it where it is); "Width", "Depth", "Height" resize it within its limits and "ThickNess"
// becomes its board thickness T when one differs from what it has (missing sizes keep theirs;
// a composition without T is laid out again at its size); "Params" ("name,value" items joined by
// ";") set variables before one evaluation; "Zpos" its height above the floor; "MatFile" with
// "MatWidth" and "MatHeight" the material of every cabinet. Then an ordinary composition
// (GroupType 0, no curtain) fits its parts unless "AutoCheck" is "0", and a curtain ("窗帘") lays
// its wave valances out again. Nodes follow every change. False, nothing changed, after telling
// the user the range, when a new width, height, depth or thickness lies outside the Min or Max
// of its variable (W, H, D, T).
[[nodiscard]] bool UpdateCompositionFromParams(CabinetRealiser& realiser, CComposeGroup& composition,
                                               std::string_view text);

}  // namespace lib3d
