// What the cabinet model needs of the session its trees belong to: the scene they are shown
// in and the ids that texts give parts and groups. The session owns it; a tree reaches it
// through its parts (`CCabinetPart::model`).
#pragma once

#include "quvavr/Handles.h"

#include <string>

namespace lib3d {

class CabinetScene;
class CCabinetPart;

struct CabinetPartTag;
// `NodeID`, `GuiNode`, `handle` in texts: a registry id, never an address.
using NodeID = quvavr::Handle<CabinetPartTag>;

struct CabinetModelState {
    CabinetScene* scene = nullptr;  // not owned; none: the model runs sceneless
    quvavr::HandleRegistry<CCabinetPart, CabinetPartTag> partHandles;
};

// The part's id, given out on first use; a destroyed part's id names nothing. A part of no
// session has the id 0.
[[nodiscard]] NodeID PartNodeID(CCabinetPart& part);
// The same id as the decimal text that files and host texts carry. The part does not change.
[[nodiscard]] std::string PartNodeIDText(const CCabinetPart& part);
// The part of the session an id read from a text names, or null.
[[nodiscard]] CCabinetPart* FindPartByNodeID(const CabinetModelState& state, NodeID id);

}  // namespace lib3d
