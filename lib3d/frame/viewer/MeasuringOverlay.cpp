// Which dimension lines a frame shows for the selection.
#include "lib3d/frame/viewer/MeasuringOverlay.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/realise/CabinetDimensions.h"
#include "lib3d/cabinet/realise/DimensionOverlay.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>

namespace lib3d {

namespace {

// The selected node's own lines; false when the selection is left to the cabinet lines.
bool MeasureSelectedNode(CSceneController& c, DimensionSheet& sheet, irr::scene::ICameraSceneNode* active)
{
    irr::scene::ISceneNode* node = c.session.selection.node;
    // False sends the caller on to the cabinet lines, so a hidden node, or one selected in scene
    // mode 8, can still be measured through its group.
    if (!node || !node->isVisible() || c.session.document.sceneMode == 8)
        return false;
    const int kind = quvavr::GetNodeKind(node);
    if (IsPlainModelKind(kind)) {
        DrawNodeWallDimensions(sheet, c.session.document, *node);
    } else if (kind == NodeKindCeiling) {
        // A ceiling failing one of these tests draws nothing, yet still counts as handled below.
        if (active == c.session.document.mainCamera && !Listed(c.session.document.structureList, node)
            && !Contains(node->getName(), "环绕吊顶"))
            DrawNodeWallDimensions(sheet, c.session.document, *node);
    } else if (kind == NodeKindCamera && node != active) {
        (void)DrawCameraDistances(sheet, c.session.document, *node);
    }
    // True means handled, not drawn: a visible node of some other kind gets no lines here and the
    // cabinet lines are not tried either.
    return true;
}

void MeasureSelectedCabinet(CSceneController& c, DimensionSheet& sheet)
{
    CabinetRealiser& realiser = c.session.cabinet.Realiser();
    // The node may be null here, since a missing selection is one of the ways MeasureSelectedNode
    // returns false.
    CGuiGroup* group = realiser.FindCabinetGroupOfNode(c.session.selection.node);
    // With several nodes selected, only the first one decides the group.
    if (!group && !c.session.selection.nodes.empty())
        group = realiser.FindCabinetGroupOfNode(c.session.selection.nodes.front());
    if (!group)
        return;
    // A body member is measured through its parent group, which must be set here; other groups are
    // measured themselves.
    if (group->IsCabinetBodyMember())
        (void)DrawGroupNeighbourDimensions(realiser, sheet, *group->parent);
    else
        (void)DrawPartBayDimensions(realiser, sheet, *group);
}

}  // namespace

void DrawMeasuringOverlay(CSceneController& controller, quvavr::FrameOverlay& overlay)
{
    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
    if (!active)
        return;
    DimensionSheet sheet(scene, active);
    if (!MeasureSelectedNode(controller, sheet, active))
        MeasureSelectedCabinet(controller, sheet);
    // The overlay is touched only here, after one of the two steps has had its turn at the sheet.
    PaintDimensions(sheet, overlay, OverlayDimensionStyle());
}

}  // namespace lib3d
