// A one-board group back into the cabinet body.
#include "lib3d/cabinet/realise/BoardGroupDissolve.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"

namespace lib3d {

void DissolveBoardGroup(CabinetRealiser& realiser, CGuiGroup& group)
{
    auto* composition = dynamic_cast<CComposeGroup*>(group.parent);
    if (!composition || group.ChildCount() == 0)
        return;
    // Brings size and position up to date first, since the split and the new board both use the
    // numbers, not the formulas.
    group.EvaluateFormulas();
    composition->SplitPanelsAroundPart(*group.Child(0));
    CGuiGroup* body = composition->ChildCount() > 0 ? AsGroup(composition->Child(0)) : nullptr;
    // The split above has already been made by now and stays, even when there is no body to take
    // the board.
    if (!body || body->GoodsType != "柜体")
        return;
    const ObjectPlacement& g = group.placement;
    CPanelPart* board = body->AddPanel(g.SizeX, g.SizeY, g.SizeZ, g.PositionX, g.PositionY, g.PositionZ);
    board->placement.ObjectName = g.ObjectName;
    board->AlignZ = -1;
    board->SetMaterial(body->material, false);
    if (realiser.CreatePartNode(*board, true))
        realiser.RefreshPartNode(*board, true);
    // Comes last because `g` refers into the group and must not be used once it is deleted.
    realiser.DeleteCabinetGroup(group);
}

}  // namespace lib3d
