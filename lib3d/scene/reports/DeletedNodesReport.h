// What the undo list tells the plan: the plan objects deleted in 3D, and moved nodes.
#pragma once

#include "lib3d/records/RecordText.h"

#include <ISceneNode.h>

#include <span>
#include <string>

namespace quvavr {
class EngineDevice;
}

namespace lib3d {

// The plan name of every "Delete", "DeleteCompose" and "DeleteObjs" undo record (oldest first).
[[nodiscard]] TextList DeletedPlanNames(std::span<const std::string> undoTexts);

// `ReportDeletedNodes`: "command=AllDelData&namelist=" + each plan name followed by ",".
[[nodiscard]] std::string ReportDeletedNodes(std::span<const std::string> planNames);

// `HasUndoTransform`: some undo record is a "Transform" whose handle is the node's identity in
// the engine (false without one).
[[nodiscard]] bool HasUndoTransform(std::span<const std::string> undoTexts, quvavr::EngineDevice* engine,
                                    irr::scene::ISceneNode* node);

}  // namespace lib3d
