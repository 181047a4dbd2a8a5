// The Link and Drill elements of a board's production record, and the turn a hole takes when
// the board's grain runs across the direction the machine expects.
#pragma once

#include "lib3d/cabinet/parts/HoleRecord.h"

#include <pugixml.hpp>

namespace lib3d {

class CLink;

// Appends `Link`: Name, Face, FaceSide (edge faces only), Brand, Number and Specs when a
// connector kind of that name is in the production settings, then X and Y with two decimals.
void WriteLinkElement(pugi::xml_node parent, const CLink& link);

// Whether the hole is written turned: its board's material `rotate` is exactly 90 on a
// standing board (thin axis 1 or 2), or exactly 0 on a horizontal one. False without a board.
[[nodiscard]] bool IsRotatedForGrain(const HoleRecord& hole);

// The hole as written for a board whose grain runs across: edge faces move round (2 to 5, 5
// to 3, 3 to 4, 4 to 2; X measured from the other end on the way to 3 and 2), a large face's
// point turns to (Y, a - X) with `a` the board's first grain size rounded to whole mm. A
// groove's three points all turn so. The hole itself is not changed.
[[nodiscard]] HoleRecord RotateForGrain(const HoleRecord& hole);

// Appends `Drill` for a hole or groove, turned when IsRotatedForGrain says so. Besides the
// hole's own fields a groove gets its length and end points, any other hole its point on the
// board (XA, YA, ZA) from its face and the board's grain sizes. A hole whose connector is
// gone writes FaceSide 0; one without a board takes its sizes as 0.
void WriteDrillElement(pugi::xml_node parent, const HoleRecord& hole);

}  // namespace lib3d
