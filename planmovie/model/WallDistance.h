// How far an object stands from the walls on its four sides, and moving it to a given distance.
// Sides follow the object's turn: back is its -y side, front +y, left -x, right +x (at rot 0 the
// front faces down the plan). A side's probe runs from the object's centre through the middle of
// that side; its distance is from that middle to the nearest wall face the probe meets.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <optional>
#include <string>

namespace planmovie {

enum class WallSide { Back = 1, Front = 2, Left = 3, Right = 4 };

// In plan units; nullopt when the probe meets no wall.
[[nodiscard]] std::optional<double> WallDistance(const PlanDocument& document, const PlanObject& object, WallSide side);

// "front=..&back=..&left=..&right=..&width=..&length=..&height=.." in whole millimetres (distances
// rounded half up, sizes cut), sides without a wall left out; "" when no side meets a wall or the
// object has no box.
[[nodiscard]] std::string WallPositionText(const PlanDocument& document, const PlanObject& object);

// Moves the object along that side's probe so that its distance becomes `millimetres`, as one
// edit; false when the object has no box or no wall stands on that side.
bool SetWallDistance(PlanDocument& document, UndoStack& undo, ObjectId id, WallSide side, double millimetres);

}  // namespace planmovie
