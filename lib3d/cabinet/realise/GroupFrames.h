// Points between the room and a cabinet group's plan frame, using only turns about the
// vertical axis: the frame of the group's owner (its composition, else itself), and the door
// frame that mirrors a hinged door opening to the right. The full chain with every turn is in
// PartFrames.h; the three are kept apart on purpose, each has its callers.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"

#include <matrix4.h>
#include <vector3d.h>

namespace lib3d {

class CGuiGroup;

// The owner's frame: translation PlanToScene(position), turn about the engine's vertical axis
// by the owner's rotation about z. The owner is the group's parent, else the group.
[[nodiscard]] irr::core::matrix4 GroupOwnerTransform(const CGuiGroup& group);

// `WorldToGroupFrame`: a scene point in the owner's plan frame (mm). A frame that cannot be
// inverted is applied uninverted.
[[nodiscard]] Vec3d WorldToGroupFrame(const CGuiGroup& group, const irr::core::vector3df& scenePoint);

// `GroupFrameToWorld`: a plan point (mm) of the owner's frame in the scene.
[[nodiscard]] irr::core::vector3df GroupFrameToWorld(const CGuiGroup& group, const Vec3d& point);

// `GroupPointToWorld`: a point (mm) of the group's own frame in the scene, through the group's
// turn and place, then its parent's. A hinged door ("掩门") opening to the right is mirrored:
// its origin moves to its far edge and its turn is negated.
[[nodiscard]] irr::core::vector3df GroupPointToWorld(const CGuiGroup& group, const Vec3d& point);

}  // namespace lib3d
