// Turning and mirroring one object's record: the position keys, face corners and point lists it
// has, in plan units, y down; a turn by positive degrees is clockwise on the plan, as `rot`.
#pragma once

#include "planmovie/model/PlanObject.h"

namespace planmovie {

// The object's reference point: a box's or circle's centre, else the middle of its bounds.
[[nodiscard]] PlanPoint ObjectCentre(const PlanObject& object);

// Turns the object about `centre`. Point lists are written back absolute. Settings records and
// objects without a shape stay as they are.
void RotateObject(PlanObject& object, PlanPoint centre, double degrees);

// Mirrors a box object in place: across its own length axis (`acrossWidth` false: left and
// right swap, the `flip` key toggles) or across its width axis (front and back swap: a half turn
// and a flip). Other objects stay as they are; false for them.
bool MirrorObject(PlanObject& object, bool acrossWidth);

}  // namespace planmovie
