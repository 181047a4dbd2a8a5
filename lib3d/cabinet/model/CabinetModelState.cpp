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

CCabinetPart* FindPartByNodeID(NodeID id)
{
    return ModelState().partHandles.FindByIdNoOops(id);
}

}  // namespace lib3d
