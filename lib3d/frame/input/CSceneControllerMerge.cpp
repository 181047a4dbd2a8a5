// The scene controller's merge gesture: Shift + left click on a cabinet of another composition
// while a cabinet is selected merges the two compositions.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/input/CompositionMerge.h"
#include "lib3d/frame/input/ModifierKeys.h"

namespace lib3d {

namespace {

CComposeGroup* TopCompositionOf(CGuiGroup* group)
{
    CCabinetPart* top = group;
    while (top->parent)
        top = top->parent;
    return dynamic_cast<CComposeGroup*>(top);
}

}  // namespace

std::optional<bool> CSceneController::MergeCabinetsAtPress(irr::scene::ISceneNode* picked)
{
    if (session.selection.nodes.empty() || !LeftShiftHeld())
        return std::nullopt;
    CabinetRealiser& realiser = session.cabinet.Realiser();
    CGuiGroup* selected = realiser.FindCabinetGroupOfNode(session.selection.nodes.front());
    CGuiGroup* clicked = realiser.FindCabinetGroupOfNode(picked);
    CComposeGroup* first = selected ? TopCompositionOf(selected) : nullptr;
    CComposeGroup* second = clicked ? TopCompositionOf(clicked) : nullptr;
    if (!first || !second)
        return std::nullopt;
    // Shift on the selected composition itself does nothing.
    if (first == second)
        return false;
    if (CComposeGroup* merged = AttachCompose(realiser, *first, *second)) {
        for (std::size_t i = 0; i < merged->ChildCount(); ++i) {
            const CGuiGroup* group = AsGroup(merged->Child(i));
            if (group && group->nodeGroup) {
                static_cast<void>(session.SelectNodeGroup(*group->nodeGroup));
                break;
            }
        }
        RenderFrame();
    }
    return true;
}

}  // namespace lib3d
