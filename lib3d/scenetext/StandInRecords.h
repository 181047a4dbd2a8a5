// The record a stand-in of a missing model saves: the piece's record as it was read, following
// the stand-in only where the user changed it, so that an untouched piece is saved as it came.
#pragma once

#include "lib3d/scene/SceneWrite.h"

#include <ISceneNode.h>

#include <string>

namespace lib3d {

class SceneTextLookups;

// What a stand-in's record follows its node in, as a record text in the writer's formats:
// NodePlacementValues, "flip" ("1" for a flipped node, else empty), "info" (the node's "Info"
// packed, protocol::PackProductRecord) and "qv2dname".
[[nodiscard]] std::string StandInValues(const irr::scene::ISceneNode& node);

// `BuildStandInRecord`: the record the stand-in keeps, each value of StandInValues that differs
// from StandInValuesAtStart set from the node (an emptied one taken out), "NodeID" set to the
// node's identity (lights name their node by it), and "groupid", "ghead" set as the node's group
// is now (taken out when it is in none).
[[nodiscard]] std::string BuildStandInRecord(const SceneWrite& scene, const SceneTextLookups& lookups,
                                             irr::scene::ISceneNode& node);

}  // namespace lib3d
