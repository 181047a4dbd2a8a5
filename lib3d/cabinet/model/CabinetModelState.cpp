// The cabinet model's run-wide state.
#include "lib3d/cabinet/model/CabinetModelState.h"

#include "lib3d/cabinet/model/CCabinetPart.h"

namespace lib3d {

CabinetModelState& ModelState()
{
    static CabinetModelState state;
    return state;
}

NodeID PartNodeID(CCabinetPart& part)
{
    return ModelState().partHandles.HandleOf(&part);
}

std::string PartNodeIDText(const CCabinetPart& part)
{
    // The registry hands out an id on first use; the part itself does not change.
    return std::to_string(PartNodeID(const_cast<CCabinetPart&>(part)).v);
}

CCabinetPart* FindPartByNodeID(NodeID id)
{
    return ModelState().partHandles.FindByIdNoOops(id);
}

}  // namespace lib3d
