// Giving a node a size: its scale set so that its box has the wanted extents.
#pragma once

#include <ISceneNode.h>
#include <vector3d.h>

namespace lib3d {

// `SetNodeSize`: the node's scale so that its box gets the extents (scene units along the
// node's own axes, y up). A node whose Info names mesh buffers under "excludes" is sized by the
// box of its other buffers. An extent of 0 counts as 1; a target of 0 keeps that axis at 1.
void SetNodeSize(irr::scene::ISceneNode& node, const irr::core::vector3df& target);

}  // namespace lib3d
