// A cabinet group's placement as the drags' undo keeps it, and putting it back.
#pragma once

#include <string>
#include <string_view>

namespace lib3d {

class CGuiGroup;

// `DescribeGroupPlacement`: "NodeID=<id>&xpos=<x>&ypos=<y>&zpos=<z>&rot=<turn>", the numbers in
// "%g", mm and degrees of the group's own placement (z its height above its parent's floor).
[[nodiscard]] std::string DescribeGroupPlacement(const CGuiGroup& group);

// The group's x, y, z and turn from such a text ("xpos", "ypos", "zpos", "rot"); a missing
// number reads as 0. The nodes are the caller's to refresh.
void ApplyGroupPlacement(CGuiGroup& group, std::string_view text);

}  // namespace lib3d
