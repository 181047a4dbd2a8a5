// A casement door turns about its hinge, not about its origin.
#pragma once

#include <ISceneNode.h>
#include <vector3d.h>

namespace lib3d {

// The hinge in the node's own coordinates: the bottom of the box on the hinge side (MinEdge.x,
// MaxEdge.x for a flipped node), halfway through the thickness (z).
[[nodiscard]] irr::core::vector3df DoorHingePoint(const irr::scene::ISceneNode& node);

// `RotateNodeAboutHinge`: turns the node about y by `angle` degrees and moves it so that its
// hinge stays where it was in world space. The correction goes to the node's own position, so
// it is exact for a parent without rotation or scale.
void RotateNodeAboutHinge(irr::scene::ISceneNode& node, float angle);

}  // namespace lib3d
