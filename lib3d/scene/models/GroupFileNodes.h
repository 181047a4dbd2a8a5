// A group file placed into the scene: its models made from the model files beside it, and a
// node group of them.
#pragma once

#include "lib3d/scene/SceneBuild.h"

#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// `LoadNodeGroupFile`: each object's model (the group file's folder + "\" + modelfile) made at
// its position relative to the group, sized and turned about the vertical axis as the file
// says, with the object's name as its "PartsName"; two or more nodes become a node group of the
// file's name and info. The first node made; null when the file does not read or no model could
// be made (models that fail, or whose names would leave the folder, are skipped).
irr::scene::ISceneNode* LoadNodeGroupFile(SceneBuild& build, std::string_view path);

}  // namespace lib3d
