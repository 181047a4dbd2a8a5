// The object material dialog for the selection or a node of a group, and
// the split of the current material's part that the dialog can ask for.
#include "lib3d/commands/materials/MaterialDialog.h"
#include "quvavr/EngineDevice.h"

#include "lib3d/commands/materials/CObjectMaterialDlg.h"
#include "lib3d/commands/materials/MeshMerge.h"
#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

std::optional<int> RunMaterialDialog(SceneSession& s, irr::scene::ISceneNode& node, int slot);

}  // namespace

namespace {

namespace ui = platform::ui;

void DialogNotice(std::string_view message)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information));
}

// The dialog's run: the slot to split off, when the user asked for it.
std::optional<int> RunMaterialDialog(SceneSession& s, irr::scene::ISceneNode& node, int slot)
{
    RedrawEnabled = 1;
    CObjectMaterialDlg dialog(s.document, node, slot, [&s] { s.window->RenderFrame(); },
                              s.engine ? &s.engine->Driver() : nullptr);
    const bool split = dialog.DoModal() == ui::ModalResult::Ok && dialog.SplitRequested;
    return split ? std::optional<int>(dialog.currentSlot) : std::nullopt;
}

}  // namespace

void EditSelectionMaterial(SceneSession& s, int slot)
{
    if (!s.selection.node || !Listed(s.document.nodeList, s.selection.node)) {
        DialogNotice("请先选择操作对象。");
    } else if (const std::optional<int> split = RunMaterialDialog(s, *s.selection.node, slot);
               split && quvavr::NodeMaterials(s.selection.node).size() > 1) {
        if (irr::scene::ISceneNode* part = SplitOffMeshBuffer(s, *s.selection.node, static_cast<irr::u32>(*split))) {
            s.SetSelectedNode(part);
            quvavr::SetNodeSelected(part, 1);
            if (s.selectionInfo)
                s.selectionInfo(part);
        }
    }
    if (s.document.markerCube)
        s.document.markerCube->setVisible(false);
}

void EditNodeMaterials(SceneSession& s, irr::scene::ISceneNode* node, int slot)
{
    if (!node || !Listed(s.document.nodeList, node))
        DialogNotice("请先用右键或名称选择功能选择操作对象。");
    else
        static_cast<void>(RunMaterialDialog(s, *node, slot));
    if (s.document.markerCube)
        s.document.markerCube->setVisible(false);
}

}  // namespace lib3d
