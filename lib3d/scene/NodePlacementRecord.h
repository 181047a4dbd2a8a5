// A node's place and size as the plan reads them: its node record's placement, which the plan
// data report and the Transform event both send.
#pragma once

#include "protocol/NodeRecord.h"

#include <ISceneNode.h>

namespace lib3d {

// Position, turn and size; flip and groups are the report's.
void PlaceNodeRecord(const irr::scene::ISceneNode& node, protocol::NodeRecord& record);

}  // namespace lib3d
