// What the undo list tells the plan: the plan objects deleted in 3D, and moved nodes.
#pragma once

#include <ISceneNode.h>

#include <span>
#include <string>

namespace quvavr {
class EngineDevice;
}

namespace lib3d {

// `ReportDeletedNodes`: "command=AllDelData&namelist=" + the plan name of every "Delete",
// "DeleteCompose" and "DeleteObjs" undo record (oldest first), each followed by ",".
[[nodiscard]] std::string ReportDeletedNodes(std::span<const std::string> undoTexts);

// `HasUndoTransform`: some undo record is a "Transform" whose handle is the node's identity in
// the engine (false without one).
[[nodiscard]] bool HasUndoTransform(std::span<const std::string> undoTexts, quvavr::EngineDevice* engine,
                                    irr::scene::ISceneNode* node);

}  // namespace lib3d
