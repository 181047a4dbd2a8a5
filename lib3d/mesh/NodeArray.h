// A list of scene nodes handed between the frame's passes; the nodes belong to the scene.
#pragma once

#include <ISceneNode.h>

#include <vector>

namespace lib3d {

using NodeArray = std::vector<irr::scene::ISceneNode*>;

}  // namespace lib3d
