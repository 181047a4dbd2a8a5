// Copies of listed scene nodes, with the light a node carries.
#pragma once

#include "lib3d/scene/SceneBuild.h"

namespace lib3d {

// `CloneSceneNode`: a new listed mesh node sharing the node's mesh, with its engine id,
// placement, name, "Info" and "PartsName" texts, kind, flip and a copy of every material record;
// the copy of a stand-in stands in for the same piece (CopyStandIn); a light hanging on the node is copied onto the copy, named after the copy's file base name.
// Null when the node is not in the node list or shows no mesh.
irr::scene::ISceneNode* CloneSceneNode(SceneBuild& target, irr::scene::ISceneNode* node);

}  // namespace lib3d
