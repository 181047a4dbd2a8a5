// One material's part of a node split off into a node of its own, and one buffer of a node
// replaced by another node's geometry.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ISceneNode.h>

namespace lib3d {

// `SplitOffMeshBuffer`: buffer `index` of the node becomes a listed node of its own (named
// base name + "_" + index, standing on its own box's bottom centre), the other buffers a
// listed node in the old one's place; the old node goes. The new part, or null for a node
// of fewer than two buffers or no such buffer.
irr::scene::ISceneNode* SplitOffMeshBuffer(SceneSession& s, irr::scene::ISceneNode& node, irr::u32 index);
// `MergeNodeMeshes`: a listed copy of `target` whose buffer `index` is the first buffer of
// `part`, centred where that buffer was, with the part's material there, named after the part
// (MergedPartName). Null for a slot the target lacks or a part without a mesh; the caller
// removes target and part.
irr::scene::ISceneNode* MergeNodeMeshes(SceneSession& s, irr::scene::ISceneNode& target, irr::u32 index,
                                        irr::scene::ISceneNode& part);

}  // namespace lib3d
