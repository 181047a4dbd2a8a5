// What the undo list tells the plan: the plan objects deleted in 3D, and moved nodes.
#pragma once

#include <ISceneNode.h>

#include <string>

namespace lib3d {

class CSceneController;

// `ReportDeletedNodes`: "command=AllDelData&namelist=" + the plan name of every "Delete",
// "DeleteCompose" and "DeleteObjs" undo record (oldest first), each followed by ",".
[[nodiscard]] std::string ReportDeletedNodes(const CSceneController& controller);

// `HasUndoTransform`: some undo record is a "Transform" whose handle is the node's identity.
[[nodiscard]] bool HasUndoTransform(const CSceneController& controller, irr::scene::ISceneNode* node);

}  // namespace lib3d
