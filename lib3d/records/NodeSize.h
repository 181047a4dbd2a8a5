// Fitting a model node to a given size through its scale. Sizes are those of the node's own,
// untransformed bounding box.
#pragma once

#include <aabbox3d.h>
#include <vector3d.h>

#include <string_view>

namespace irr::scene {
class ISceneNode;
}

namespace lib3d {

// The node's size in millimetres as (width, depth, height): the box's x, z and y extents times
// the node's scale on that axis times 100.
[[nodiscard]] irr::core::vector3df GetNodeSize(const irr::scene::ISceneNode& node);

// Sets the node's scale so that `box` gets the extents `target` (scene units along the node's
// own axes, y up). An extent of 0 counts as 1; an axis whose target is 0 gets scale 1.
void ScaleNodeToFit(irr::scene::ISceneNode& node, const irr::core::aabbox3df& box,
                    const irr::core::vector3df& target);

// As ScaleNodeToFit over the box of the node's mesh buffers except those whose indices the
// comma-separated `excludes` lists. Mesh and animated-mesh nodes (frame 0, detail 255) have
// buffers; with none taken the box is (-1, -1, -1) to (1, 1, 1).
void SetNodeSizeExcluding(irr::scene::ISceneNode& node, const irr::core::vector3df& target,
                          std::string_view excludes);

}  // namespace lib3d
