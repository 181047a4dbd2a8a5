// The properties text of a selected node that the host's object panel shows.
#pragma once

#include <ISceneNode.h>

#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

struct SceneSession;

// The text `BuildSelectionInfo` posts for the node: camera, catalogue object or plain object,
// positions and sizes in the plan's millimetres. Empty for a null node.
[[nodiscard]] std::string SelectionInfoText(const SceneSession& s, irr::scene::ISceneNode* node);

// `BuildSelectionInfo`: posts the node's properties text (empty for none), unless left Shift
// picks a cabinet part. A selectable listed node's description comes back, for the window to
// keep as the start of a drag's undo.
[[nodiscard]] std::optional<std::string> BuildSelectionInfo(SceneSession& s, irr::scene::ISceneNode* node);

}  // namespace lib3d
