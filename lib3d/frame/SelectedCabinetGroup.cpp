// The cabinet group a cabinet command works on.
#include "lib3d/frame/SelectedCabinetGroup.h"

#include "lib3d/frame/CSceneController.h"

namespace lib3d {

CGuiGroup* SelectedCabinetGroup(CSceneController& c)
{
    const CabinetRealiser& realiser = c.cabinet.Realiser();
    if (CGuiGroup* group = realiser.FindCabinetGroupOfNode(c.selection.node))
        return group;
    return c.selection.nodes.empty() ? nullptr : realiser.FindCabinetGroupOfNode(c.selection.nodes.front());
}

}  // namespace lib3d
