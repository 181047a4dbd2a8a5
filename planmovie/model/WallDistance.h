// How far an object stands from the walls on its four sides, and moving it to a given distance,
// measured as the 3D view measures a piece. Sides follow the object's turn: back is its -y side,
// front +y, left -x, right +x (at rot 0 the front faces down the plan). A side's probe runs from
// the object's centre through the middle of that side; its distance is from that middle to the
// nearest wall face the probe meets. Standing against the front or back wall (nearer than 10 mm),
// its left and right are measured along that wall instead: from each side's middle laid on the
// face to the face's end on that side, or to the first other wall face met 5 mm off the face.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <string>

namespace planmovie {

enum class WallSide { Back = 1, Front = 2, Left = 3, Right = 4 };

// "front=..&back=..&left=..&right=..&width=..&length=..&height=.." in whole millimetres (distances
// rounded half up, sizes cut), sides without a wall left out; against the front wall the back is
// not measured, and left and right are those along the wall; "" when no side meets a wall or the
// object has no box.
[[nodiscard]] std::string WallPositionText(const PlanDocument& document, const PlanObject& object);

// Moves the object along that side's probe so that its distance (left and right along the wall it
// stands against) becomes `millimetres`, as one edit; false when the object has no box or no wall
// stands on that side.
bool SetWallDistance(PlanDocument& document, UndoStack& undo, ObjectId id, WallSide side, double millimetres);

}  // namespace planmovie
