// What the host's object panel learns of a picked cabinet part: the cabinet it opens the editor
// for, its size and placement in the plan's millimetres, and its design parameters.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <ISceneNode.h>

#include <string>

namespace lib3d {

// The selection text of a node of a listed cabinet group, `nodeId` being the node's identity:
// the group, or for a body member its composition, with "ObjName=" kind, "PartsName", sizes,
// placement (along its wall for a wall-bound composition, signed), "NodeID", "GoodsType",
// "ClassName", the kind's own keys (composition style, door frames and leaves, the hinged
// door's handle), "Params", "ObjData", "GuiParam", "GroupData", "TempleName" and "xmlfile".
// A key whose source is missing (no part, no composition) is written empty. "" when the node
// belongs to no cabinet group.
[[nodiscard]] std::string CabinetSelectionText(const CabinetRealiser& realiser, irr::scene::ISceneNode* node,
                                               int nodeId);

}  // namespace lib3d
