// The left drag on a cabinet element: the drag its kind and `MoveType` call for, with the
// factors of the camera looked through; the undo entry at the release; the wheel over a drawer.
// Pulling the mouse down brings a drawer forward and lowers a shelf.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/realise/GroupDrags.h"
#include "lib3d/cabinet/realise/GroupPlacementText.h"
#include "lib3d/frame/input/ModifierKeys.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"

namespace lib3d {
namespace {

// Degrees a flap turns per pixel of the drag, from either camera.
constexpr float kFlapTurn = 0.2f;
// Degrees a hinged door turns per pixel: twice as much seen from above.
constexpr double kHingeTurn = 0.2;
constexpr double kHingeTurnFromAbove = 0.4;

}  // namespace

CGuiGroup* CSceneController::DraggedCabinetGroup() const
{
    irr::scene::ISceneNode* node = !session.selection.nodes.empty() ? session.selection.nodes.front() : session.selection.node;
    return node ? session.cabinet.Realiser().FindCabinetGroupOfNode(node) : nullptr;
}

std::string CSceneController::CabinetDragStartText(const irr::scene::ISceneNode* node) const
{
    CGuiGroup* group = session.cabinet.Realiser().FindCabinetGroupOfNode(node);
    if (!group)
        return {};
    // What the drag will move: the release undoes that one.
    const CGuiGroup* item = FindDraggedItem(*group);
    return DescribeGroupPlacement(item ? *item : *group);
}

void CSceneController::CabinetDragStep(CGuiGroup& group, int a, int b, const irr::core::vector3df& drag)
{
    CabinetRealiser& realiser = session.cabinet.Realiser();
    // Pixels to scene units: the top camera sees the room from further away.
    const bool fromAbove = engine->Scene().getActiveCamera() == session.document.topCamera;
    const float factor = fromAbove ? 0.1f : 0.05f;
    const bool snap = session.options.autoAlign != 0;
    const std::string& kind = group.GoodsType;
    bool changed = false;
    if (!group.parent || kind == "中竖板" || kind == "移门" || kind == "支柱" || group.IsCabinetBodyMember()) {
        changed = DragGroupSideways(realiser, group, drag, snap);
    } else if (kind == "掩门") {
        // A hinged door turns on its hinges, a pixel leftwards opening it further; it never slides.
        auto* door = dynamic_cast<CPivotDoor*>(&group);
        changed = door && door->SetOpenAngle(-a * (fromAbove ? kHingeTurnFromAbove : kHingeTurn));
    } else if (kind == "上翻门" || kind == "下翻门") {
        const double angle = group.RotationX + kFlapTurn * static_cast<float>(b);
        if (angle < 0.0 || angle > 180.0)
            return;
        group.RotationX = angle;
        realiser.RefreshGroupNodes(group);
        changed = true;
    } else if (kind == "抽屉" && LeftShiftHeld()) {
        changed = DragGroupInDepth(realiser, group, factor * static_cast<float>(b));
    } else if (group.MoveType == 1 || group.MoveType == -1) {
        changed = DragGroupSideways(realiser, group, drag, snap);
    } else if (group.MoveType == 3) {
        changed = DragGroupInDepth(realiser, group, factor * static_cast<float>(b));
    } else if (group.MoveType == 2 || kind != "角线") {
        changed = DragGroupVertically(realiser, group, -factor * static_cast<float>(b));
    }
    if (changed)
        session.cabinetState.changed = 1;
}

void CSceneController::RecordCabinetDrag()
{
    if (!session.cabinetState.changed || drag.dragStartText.empty())
        return;
    session.cabinetState.changed = 0;
    CGuiGroup* group = DraggedCabinetGroup();
    CGuiGroup* item = group ? FindDraggedItem(*group) : nullptr;
    if (!item)
        item = group;
    if (!item || GetRecordValue("NodeID", drag.dragStartText) != PartNodeIDText(*item))
        return;
    session.undo.Record(item->parent ? protocol::UndoKind::GuiTrans : protocol::UndoKind::ComposeTrans,
                "handle=" + PartNodeIDText(*item) + "&" + drag.dragStartText);
}

bool CSceneController::WheelOverDrawer(float wheel)
{
    if (!engine || engine->Scene().getActiveCamera() != session.document.mainCamera || session.selection.nodes.empty())
        return false;
    CGuiGroup* group = session.cabinet.Realiser().FindCabinetGroupOfNode(session.selection.nodes.front());
    if (!group || group->GoodsType != "抽屉")
        return false;
    static_cast<void>(DragGroupInDepth(session.cabinet.Realiser(), *group, -0.1f * wheel));
    return true;
}

}  // namespace lib3d
