// The properties text of a selected node that the host's object panel shows.
#pragma once

#include <ISceneNode.h>

#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

class CSceneController;

// The text `BuildSelectionInfo` posts for the node: camera, catalogue object or plain object,
// positions and sizes in the plan's millimetres. Empty for a null node.
[[nodiscard]] std::string SelectionInfoText(const CSceneController& controller, irr::scene::ISceneNode* node);

}  // namespace lib3d
