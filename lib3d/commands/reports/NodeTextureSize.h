// How large one repetition of a material slot's picture is on a node, as the material panel
// and the floor-picture report show it.
#pragma once

#include <ISceneNode.h>

#include <utility>

namespace lib3d {

// `GetNodeTextureSize`: (width, length) in millimetres of one tile of the slot's picture: the
// slot's kept picture size, or the extent of the slot's mesh buffer (scaled) chosen by the
// node's name ("地面"/"顶面" faces: x and z; "墙面": the longer of x and z, and y; other nodes
// their two larger sides, with VemoNum "bmpw"/"bmpl" for slot 0), divided by the texture
// scales and rounded; swapped when the texture turns by exactly 90 or 270 degrees. (0, 0) for a
// slot the node does not have.
[[nodiscard]] std::pair<int, int> GetNodeTextureSize(irr::scene::ISceneNode* node, irr::u32 slot);

}  // namespace lib3d
