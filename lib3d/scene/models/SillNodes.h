// Sills (thresholds) under doors and windows: solid slabs of kind 14 in the node list.
#pragma once

#include "lib3d/scene/SceneBuild.h"

namespace lib3d {

// `BuildSillNode`: a slab `width` (x) by `depth` (z) and `height` high standing at the
// position, turned `turn` degrees about y; engine id -1, kind 14, named "门槛" and the count of
// the node list before it, grey (0xCCCCCC), listed. Null when no mesh could be made.
irr::scene::ISceneNode* BuildSillNode(SceneBuild& target, const irr::core::vector3df& position, float turn,
                                      float width, float depth, float height);

// `AddSillForOpening`: the sill of a door or window node, at its position and turn, as wide and
// deep as the node (GetNodeSize), both 200 mm more for a window (name holding "窗"; the file base
// name of the node's name, or its "PartsName" when it has no name), `height` high.
irr::scene::ISceneNode* AddSillForOpening(SceneBuild& target, irr::scene::ISceneNode& opening, float height);

}  // namespace lib3d
