// Shelves given the height of the first selected one, and how far a cabinet stands along its
// wall.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <ISceneManager.h>
#include <ISceneNode.h>
#include <vector3d.h>

#include <span>

namespace lib3d {

// `AlignShelvesToHeight`: every further node whose cabinet group is a shelf ("层板") or middle
// board ("中横板") of the same parent as the first node's takes that group's height; other nodes
// are passed over. False, nothing changed, when the first node's group is no shelf: the caller
// draws a frame only for true, also when the selection holds that one shelf alone.
bool AlignShelvesToHeight(CabinetRealiser& realiser, std::span<irr::scene::ISceneNode* const> nodes);

// The signed horizontal distance in mm from the wall's first floor corner to `point` (scene
// units), the corners ordered by turning direction against `reference`: negative when the
// point lies before that corner, seen along the wall from its first corner to its second.
[[nodiscard]] float OffsetAlongWall(irr::scene::ISceneNode* wall, const irr::core::vector3df& reference,
                                    const irr::core::vector3df& point);

// `GroupOffsetAlongWall`: the composition's offset along its wall node (mm, signed), measured
// from the corner that the active camera's position puts first: a camera on the other side of
// the wall can swap the corners and so the sign. 0 for a composition without a wall node or a
// scene without a camera.
[[nodiscard]] float GroupOffsetAlongWall(irr::scene::ISceneManager& scene, const CGuiGroup& composition);

}  // namespace lib3d
