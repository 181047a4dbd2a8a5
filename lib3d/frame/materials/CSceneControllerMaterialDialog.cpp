// The scene controller: the object material dialog for the selection or a node of a group, and
// the split of the current material's part that the dialog can ask for.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/frame/materials/CObjectMaterialDlg.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

std::optional<int> RunMaterialDialog(CSceneController& c, irr::scene::ISceneNode& node, int slot);

}  // namespace

namespace {

namespace ui = platform::ui;

void DialogNotice(std::string_view message)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information));
}

// The dialog's run: the slot to split off, when the user asked for it.
std::optional<int> RunMaterialDialog(CSceneController& c, irr::scene::ISceneNode& node, int slot)
{
    RedrawEnabled = 1;
    CObjectMaterialDlg dialog(c.session.document, node, slot, [&c] { c.session.window->RenderFrame(); },
                              c.session.engine ? &c.session.engine->Driver() : nullptr);
    const bool split = dialog.DoModal() == ui::ModalResult::Ok && dialog.SplitRequested;
    return split ? std::optional<int>(dialog.currentSlot) : std::nullopt;
}

}  // namespace

void CSceneController::EditSelectionMaterial(int slot)
{
    if (!session.selection.node || !Listed(session.document.nodeList, session.selection.node)) {
        DialogNotice("请先选择操作对象。");
    } else if (const std::optional<int> split = RunMaterialDialog(*this, *session.selection.node, slot);
               split && quvavr::NodeMaterials(session.selection.node).size() > 1) {
        if (irr::scene::ISceneNode* part = SplitOffMeshBuffer(*session.selection.node, static_cast<irr::u32>(*split))) {
            session.SetSelectedNode(part);
            quvavr::SetNodeSelected(part, 1);
            session.selectionInfo(part);
        }
    }
    if (session.document.markerCube)
        session.document.markerCube->setVisible(false);
}

void CSceneController::EditNodeMaterials(irr::scene::ISceneNode* node, int slot)
{
    if (!node || !Listed(session.document.nodeList, node))
        DialogNotice("请先用右键或名称选择功能选择操作对象。");
    else
        static_cast<void>(RunMaterialDialog(*this, *node, slot));
    if (session.document.markerCube)
        session.document.markerCube->setVisible(false);
}

}  // namespace lib3d
