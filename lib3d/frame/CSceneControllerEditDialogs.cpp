// The scene controller: the edit dialogs over the scene: objects picked by name, one object's
// size, turn, place and shadow, and the alignment of the multi-selection.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/commands/dialogs/CAlignDlg.h"
#include "lib3d/commands/dialogs/CObjectTransformDlg.h"
#include "lib3d/commands/dialogs/CSelectByNameDlg.h"
#include "lib3d/frame/ActiveWindow.h"
#include "lib3d/frame/EngineWindow.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/win/WindowHandle.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

namespace ui = platform::ui;

void EditDialogNotice(std::string_view text)
{
    static_cast<void>(ui::MessageBox(text, "软件提示", ui::Buttons::Ok, ui::Icon::Information, ActiveWindowHandle()));
}

}  // namespace

void CSceneController::SelectNodesByName()
{
    CSelectByNameDlg dialog(document.nodeList);
    for (irr::scene::ISceneNode* node : document.nodeList) {
        const std::string partsName = quvavr::GetNodeText(node, "PartsName");
        dialog.names.push_back(partsName.empty() ? GetFileBaseName(node->getName()) : partsName);
    }
    if (selection && Listed(document.nodeList, selection)) {
        dialog.currentIndex = IndexInNodeArray(document.nodeList, selection);
    } else {
        for (const irr::scene::ISceneNode* node : document.selectedNodes)
            dialog.selectedIndices.push_back(IndexInNodeArray(document.nodeList, node));
    }
    RedrawEnabled = 1;
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return;
    if (selection) {
        previousSelection = selection;
        quvavr::SetNodeSelected(previousSelection, 0);
    }
    const auto nodeAt = [this](int index) -> irr::scene::ISceneNode* {
        return index >= 0 && index < static_cast<int>(document.nodeList.size())
                   ? document.nodeList[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    if (dialog.selectedCount <= 1) {
        selection = nodeAt(dialog.currentIndex);
        if (selection) {
            quvavr::SetNodeSelected(selection, 1);
            if (selectionInfo)
                selectionInfo(selection);
        }
        return;
    }
    document.selectedNodes.clear();
    for (const int index : dialog.selectedIndices) {
        if (irr::scene::ISceneNode* node = nodeAt(index)) {
            document.selectedNodes.push_back(node);
            quvavr::SetNodeSelected(node, 1);
        }
    }
}

void CSceneController::EditNodeTransform()
{
    if (!selection || !Listed(document.nodeList, selection)) {
        EditDialogNotice("请先用右键或名称选择功能选择操作对象。");
        return;
    }
    irr::scene::ISceneNode* node = selection;
    const std::string description = DescribeNode(node);
    RedrawEnabled = 1;
    {
        CObjectTransformDlg dialog(*node, platform::win::HandleOf(GetEngineWindow()));
        static_cast<void>(dialog.DoModal());
    }
    for (const SceneLight& light : document.lights) {
        if (light.node->getParent() == node) {
            AimLightDownParentAxis(light.node.get());
            break;
        }
    }
    // Either button: the dialog applied every change already.
    undo.Record(UndoKind::Transform, "handle=" + HandleText(node) + "&" + description);
}

void CSceneController::AlignSelectionCommand()
{
    if (document.selectedNodes.size() < 2) {
        EditDialogNotice("请先用ctrl+鼠标右键选择多个操作对象。");
        return;
    }
    CAlignDlg dialog(document.selectedNodes, platform::win::HandleOf(GetEngineWindow()));
    static_cast<void>(dialog.DoModal());
}

}  // namespace lib3d
