// Points between a cabinet part's own frame and the room: one transform per level (part,
// group, composition), chained and inverted in the engine's 32-bit float matrices.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"

#include <matrix4.h>

namespace lib3d {

class CCabinetPart;

// The transform of one level: translation PlanToScene(position), rotation from the vector
// (rotation about x, about z, about y) in radians as the engine's matrix sets it.
[[nodiscard]] irr::core::matrix4 PartLevelTransform(const CCabinetPart& level);

// level(C) · level(G) · level(P) for the part P, its group G and G's parent C; missing levels
// are skipped and a fourth ancestor is never applied.
[[nodiscard]] irr::core::matrix4 PartChainTransform(const CCabinetPart& part);

// The inverse in place; false and the matrix unchanged when its determinant is 0.
bool InvertMatrixInPlace(irr::core::matrix4& matrix);

// A point of the part's frame (mm) in the room (mm), and back. When the chain cannot be
// inverted, WorldPointToPart applies it uninverted.
[[nodiscard]] Vec3d PartPointToWorld(const CCabinetPart& part, const Vec3d& point);
[[nodiscard]] Vec3d WorldPointToPart(const CCabinetPart& part, const Vec3d& point);

// The same with scene points (engine units) on the room side.
[[nodiscard]] irr::core::vector3df PartFrameToWorld(const CCabinetPart& part, const Vec3d& point);
[[nodiscard]] Vec3d WorldToPartFrame(const CCabinetPart& part, const irr::core::vector3df& scenePoint);

}  // namespace lib3d
