// Auto-align: a model turned and moved against the nearest wall in front of or behind it.
#pragma once

#include <ISceneNode.h>

namespace lib3d {

struct SceneSession;

// The nearest wall (kind 3) in front of or behind the model; with `apply` the model takes the
// wall's rotation and stands against it, within the wall's ends, and a frame is drawn. Null for
// none.
irr::scene::ISceneNode* SnapNodeToNearestWall(SceneSession& s, irr::scene::ISceneNode* node, bool apply);

}  // namespace lib3d
