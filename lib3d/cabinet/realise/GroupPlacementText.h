// The place of a cabinet group as a text, from which undo puts a dragged group back.
#pragma once

#include <string>

namespace lib3d {

class CGuiGroup;

// `DescribeGroupPlacement`: "NodeID=<id>&xpos=<x>&ypos=<y>&zpos=<z>&rot=<rotation about z>", the
// numbers "%g" in the group's own units (mm in its parent's frame, degrees); the id is the one
// the group's undo and host texts name it by. A flap door ("上翻门", "下翻门") adds "&xrot=" and its
// turn about x, which a drag of it changes.
[[nodiscard]] std::string DescribeGroupPlacement(const CGuiGroup& group);

}  // namespace lib3d
