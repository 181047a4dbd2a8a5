// Several nodes turned as one rigid body about the first of them.
#pragma once

#include <ISceneNode.h>
#include <vector3d.h>

#include <span>

namespace lib3d {

// The first node takes `rotation` (degrees); every other node keeps its place in the first
// node's turned frame and is turned by the same change. Positions are relative to the scene
// root. A first-node transformation that cannot be inverted is used as it is.
void TurnNodesWithFirst(std::span<irr::scene::ISceneNode* const> nodes, const irr::core::vector3df& rotation);

// `RotateNodesTogether`: as TurnNodesWithFirst; nothing when the first node already has the
// rotation in all three components.
void RotateNodesTogether(std::span<irr::scene::ISceneNode* const> nodes, const irr::core::vector3df& rotation);

// `RotateNodeAboutBoxCentre`: the node turned about the vertical by `degrees` more, moved so
// that the centre of its world box stays where it was.
void RotateNodeAboutBoxCentre(irr::scene::ISceneNode& node, float degrees);

}  // namespace lib3d
