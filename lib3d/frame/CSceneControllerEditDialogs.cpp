// The scene controller: the edit dialogs over the scene: objects picked by name, one object's
// size, turn, place and shadow, and the alignment of the multi-selection.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

#include "lib3d/cabinet/realise/ShelfAlignment.h"
#include "lib3d/dialogs/CAlignDlg.h"
#include "lib3d/dialogs/CObjectTransformDlg.h"
#include "lib3d/dialogs/CSelectByNameDlg.h"
#include "lib3d/dialogs/ActiveWindow.h"
#include "lib3d/frame/EngineWindow.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeListName.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/win/WindowHandle.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

void SelectNodesByName(CSceneController& c);
void EditNodeTransform(CSceneController& c);

}  // namespace

namespace {

namespace ui = platform::ui;

void EditDialogNotice(std::string_view text)
{
    static_cast<void>(ui::MessageBox(text, "软件提示", ui::Buttons::Ok, ui::Icon::Information, ActiveWindowHandle()));
}

// CSceneControllerCombine.cpp, CSceneControllerWallDistances.cpp) ----
// `SelectNodesByName` (4210): the name picker over nodeList, each node by its list name. One name picked: that node becomes the selection and is reported; several: they
// become the multi-selection, the selection stays. Cancel changes nothing.
void SelectNodesByName(CSceneController& c)
{
    CSelectByNameDlg dialog(c.session.document.nodeList);
    for (irr::scene::ISceneNode* node : c.session.document.nodeList)
        dialog.names.push_back(NodeListName(*node));
    if (c.session.selection.node && Listed(c.session.document.nodeList, c.session.selection.node)) {
        dialog.currentIndex = IndexInNodeArray(c.session.document.nodeList, c.session.selection.node);
    } else {
        for (const irr::scene::ISceneNode* node : c.session.selection.nodes)
            dialog.selectedIndices.push_back(IndexInNodeArray(c.session.document.nodeList, node));
    }
    RedrawEnabled = 1;
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return;
    if (c.session.selection.node) {
        c.session.selection.previous = c.session.selection.node;
        quvavr::SetNodeSelected(c.session.selection.previous, 0);
    }
    const auto nodeAt = [&c](int index) -> irr::scene::ISceneNode* {
        return index >= 0 && index < static_cast<int>(c.session.document.nodeList.size())
                   ? c.session.document.nodeList[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    if (dialog.selectedCount <= 1) {
        c.session.selection.node = nodeAt(dialog.currentIndex);
        if (c.session.selection.node) {
            quvavr::SetNodeSelected(c.session.selection.node, 1);
            if (c.session.selectionInfo)
                c.session.selectionInfo(c.session.selection.node);
        }
        return;
    }
    c.session.selection.nodes.clear();
    for (const int index : dialog.selectedIndices) {
        if (irr::scene::ISceneNode* node = nodeAt(index)) {
            c.session.selection.nodes.push_back(node);
            quvavr::SetNodeSelected(node, 1);
        }
    }
}

// `EditNodeTransform` (4214): the size, turn, place and shadow dialog on the selected listed
// node, then its first lamp light aimed along it and a Transform undo entry of the node as it
// was, whichever button closed the dialog.
void EditNodeTransform(CSceneController& c)
{
    if (!c.session.selection.node || !Listed(c.session.document.nodeList, c.session.selection.node)) {
        EditDialogNotice("请先用右键或名称选择功能选择操作对象。");
        return;
    }
    irr::scene::ISceneNode* node = c.session.selection.node;
    const std::string description = c.session.DescribeNode(node);
    RedrawEnabled = 1;
    {
        CObjectTransformDlg dialog(*node, c.session.window->DialogOwner());
        static_cast<void>(dialog.DoModal());
    }
    for (const SceneLight& light : c.session.document.lights) {
        if (light.node->getParent() == node) {
            c.AimLightDownParentAxis(light.node.get());
            break;
        }
    }
    // Either button: the dialog applied every change already.
    c.session.undo.Record(protocol::UndoKind::Transform, "handle=" + c.session.HandleText(node) + "&" + description);
}

// Scene command 5049: over a multi-selection of two or more, shelves of a cabinet take the first
// one's height; other objects get the alignment dialog.
void AlignSelectionCommand(CSceneController& c)
{
    if (c.session.selection.nodes.size() < 2) {
        EditDialogNotice("请先用ctrl+鼠标右键选择多个操作对象。");
        return;
    }
    if (c.session.cabinet.Realiser().FindCabinetGroupOfNode(c.session.selection.nodes.front())) {
        (void)AlignShelvesToHeight(c.session.cabinet.Realiser(), c.session.selection.nodes);
        return;
    }
    CAlignDlg dialog(c.session.selection.nodes, c.session.window->DialogOwner());
    static_cast<void>(dialog.DoModal());
}

// The dialogs leave the keyboard focus elsewhere: it goes back to the 3D window.
void SelectByNameCommand(CSceneController& c)
{
    SelectNodesByName(c);
    c.session.window->FocusEngineWindow();
}

void NodeSizeCommand(CSceneController& c)
{
    EditNodeTransform(c);
    c.session.window->FocusEngineWindow();
}

}  // namespace

std::span<const SceneCommandRow> EditDialogRows()
{
    static constexpr SceneCommandRow rows[] = {
        {protocol::CommandSelectByName, Runs<SelectByNameCommand>, CommandEnd::Frame},
        {protocol::CommandNodeSize, Runs<NodeSizeCommand>, CommandEnd::Frame},
        {protocol::CommandAlignSelection, Runs<AlignSelectionCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
