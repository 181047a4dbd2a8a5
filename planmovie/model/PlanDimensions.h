// Dimensions: records of kind "尺寸标注" that measure their two points (`array`), drawn with the
// line moved `dimoff` plan units to the left of the first point looking at the second. Rooms get
// one dimension per side, inside; the walls get a row along one side of the plan (structural
// dimensions), measured on their room faces or on their axes.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <string>
#include <vector>

namespace planmovie {

[[nodiscard]] PlanObject NewDimensionObject(const std::string& name, PlanPoint a, PlanPoint b, double offset);

// A dimension's measured points and its line together (its shape holds only the points); the
// shape's bounds for any other object.
[[nodiscard]] PlanRect DimensionExtent(const PlanObject& object);

// The `dimoff` that puts the dimension line of a-b through `through`.
[[nodiscard]] double DimensionOffset(PlanPoint a, PlanPoint b, PlanPoint through);

// One dimension per side of each floor among `floors`; returns how many were added.
int AddRoomDimensions(PlanDocument& document, PlanEdit& edit, const std::vector<ObjectId>& floors);

enum class DimensionSide { Left = 1, Below = 2, Right = 3, Above = 4 };
enum class WallMeasure { RoomFaces = 1, Axes = 2 };

// The plan side a point lies towards, seen from the walls' bounds.
[[nodiscard]] DimensionSide SideOfWalls(const PlanDocument& document, PlanPoint point);

// A row of dimensions between the walls' corners (room faces or axes) along that side, outside
// the walls, and one over the whole row; false with `message` when there are no walls.
[[nodiscard]] bool AddWallDimensions(PlanDocument& document, PlanEdit& edit, DimensionSide side, WallMeasure measure,
                                     std::string& message);

}  // namespace planmovie
