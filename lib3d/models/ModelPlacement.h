// Where a new object goes under the cursor: on the cursor ray in front of the camera, or on the
// floor in the plan view, then against a wall or face it was dropped on. Scene units; object
// sizes in millimetres.
#pragma once

#include "lib3d/scene/SceneDocument.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <position2d.h>
#include <vector3d.h>

#include <optional>

namespace lib3d {

// The place on the ray through the cursor from the active camera, sqrt(width^2 + depth^2) x
// 0.01 + 20 from the camera; with `planCamera` active: the ray's end when it looks straight down,
// else where the ray meets the floor (height 0). The height is `height`, not the ray's. None
// without an active camera.
[[nodiscard]] std::optional<irr::core::vector3df> CursorPlace(irr::scene::ISceneManager& scene,
                                                               irr::core::position2di cursor,
                                                               const irr::scene::ICameraSceneNode* planCamera,
                                                               float widthMm, float depthMm, float height);

// The place moved out along the face normal (normalised, in x and z only) by `distance`.
[[nodiscard]] irr::core::vector3df MovedAlongNormal(irr::core::vector3df place, irr::core::vector3df normal,
                                                    float distance);

// The turn about y (degrees) of an object set against a face with that normal: its back to the
// face.
[[nodiscard]] float TurnAgainstNormal(const irr::core::vector3df& normal);

// `FindCeilingOverNode`: for a listed node that is no room structure, the nearest ceiling product
// (a listed node whose name, else its PartsName, holds "吊顶") whose world box lies over the
// centre of the node's world box; none otherwise. With `adjust` the node takes the ceiling's
// rotation and rises or sinks until its top meets the ceiling's underside.
irr::scene::ISceneNode* FindCeilingOverNode(const SceneDocument& document, irr::scene::ISceneNode& node, bool adjust);

// The height of the lowest ceiling that a line straight up from the point meets, one through
// the point itself included: a room's ceiling (a listed node of kind 2) or a ceiling product (by
// the name rule of FindCeilingOverNode). None when nothing covers the point.
[[nodiscard]] std::optional<float> CeilingHeightOver(const SceneDocument& document, const irr::core::vector3df& point);

}  // namespace lib3d
