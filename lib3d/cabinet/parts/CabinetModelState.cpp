// The ids of a session's parts.
#include "lib3d/cabinet/parts/CabinetModelState.h"

#include "lib3d/cabinet/parts/CCabinetPart.h"

namespace lib3d {

NodeID PartNodeID(CCabinetPart& part)
{
    return part.model ? part.model->partHandles.HandleOf(&part) : NodeID{};
}

std::string PartNodeIDText(const CCabinetPart& part)
{
    // The registry hands out an id on first use; the part itself does not change.
    return std::to_string(PartNodeID(const_cast<CCabinetPart&>(part)).v);
}

CCabinetPart* FindPartByNodeID(const CabinetModelState& state, NodeID id)
{
    return state.partHandles.FindByIdNoOops(id);
}

}  // namespace lib3d
