// The edit dialogs over the scene: objects picked by name, one object's size, turn, place and
// shadow, and the alignment of the multi-selection.
#include "lib3d/commands/selection/SelectionEdits.h"

#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/cabinet/realise/ShelfAlignment.h"
#include "lib3d/dialogs/CAlignDlg.h"
#include "lib3d/dialogs/CObjectTransformDlg.h"
#include "lib3d/dialogs/CSelectByNameDlg.h"
#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/commands/selection/NamePickerLines.h"
#include "lib3d/session/SceneWindow.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/win/WindowHandle.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

void SelectNodesByName(SceneSession& s);
void EditNodeTransform(SceneSession& s);

}  // namespace

void AimLightDownParentAxis(SceneSession& s, irr::scene::ILightSceneNode* light)
{
    irr::scene::ISceneNode* parent = light ? light->getParent() : nullptr;
    SceneLight* entry = FindSceneLight(s.document.lights, light);
    if (!entry || !Listed(s.document.nodeList, parent))
        return;
    const irr::core::matrix4& world = parent->getAbsoluteTransformation();
    irr::core::vector3df direction(-world[4], -world[5], -world[6]);
    if (direction.getLength() != 0.0f)
        direction.normalize();
    entry->record.Direction = direction;
    RefreshSceneLight(*entry);
}

namespace {

namespace ui = platform::ui;

void EditDialogNotice(std::string_view text)
{
    static_cast<void>(ui::MessageBox(text, "软件提示", ui::Buttons::Ok, ui::Icon::Information, ActiveWindowHandle()));
}

// `SelectNodesByName` (4210): the name picker over the objects placed in the scene, one line each
// (`ListNamePickerLines`). One name picked: that line's node becomes the selection and is
// reported; several: they become the multi-selection, the selection stays. Either way the
// multi-selection before goes, its marks with it. Cancel changes nothing but the order the
// arrows gave the lines.
void SelectNodesByName(SceneSession& s)
{
    NamePickerLines lines = ListNamePickerLines(s.document.nodeList, s.cabinet.Realiser());
    CSelectByNameDlg dialog(lines.nodes);
    dialog.names = lines.names;
    if (s.selection.node && Listed(s.document.nodeList, s.selection.node)) {
        dialog.currentIndex = lines.LineOf(s.selection.node);
    } else {
        for (const irr::scene::ISceneNode* node : s.selection.nodes) {
            if (const int line = lines.LineOf(node); line >= 0)
                dialog.selectedIndices.push_back(line);
        }
    }
    RedrawEnabled = 1;
    const ui::ModalResult answer = dialog.DoModal();
    PutLinesInOrder(s.document.nodeList, lines);
    if (answer != ui::ModalResult::Ok)
        return;
    if (s.selection.node) {
        s.selection.previous = s.selection.node;
        quvavr::SetNodeSelected(s.selection.previous, 0);
    }
    // Several names chosen: no single node stays selected beside them.
    s.selection.node = nullptr;
    // The nodes picked before lose their outlines; those picked again get theirs back below.
    for (irr::scene::ISceneNode* node : s.selection.nodes)
        quvavr::SetNodeSelected(node, 0);
    s.selection.nodes.clear();
    const auto nodeAt = [&lines](int line) -> irr::scene::ISceneNode* {
        return line >= 0 && line < static_cast<int>(lines.nodes.size()) ? lines.nodes[static_cast<std::size_t>(line)]
                                                                         : nullptr;
    };
    if (dialog.selectedCount <= 1) {
        s.selection.node = nodeAt(dialog.currentIndex);
        if (s.selection.node) {
            quvavr::SetNodeSelected(s.selection.node, 1);
            if (s.selectionInfo)
                s.selectionInfo(s.selection.node);
        }
        return;
    }
    for (const int line : dialog.selectedIndices) {
        if (irr::scene::ISceneNode* node = nodeAt(line)) {
            s.selection.nodes.push_back(node);
            quvavr::SetNodeSelected(node, 1);
        }
    }
}

// `EditNodeTransform` (4214): the size, turn, place and shadow dialog on the selected listed
// node, then its first lamp light aimed along it and a Transform undo entry of the node as it
// was, whichever button closed the dialog.
void EditNodeTransform(SceneSession& s)
{
    if (!s.selection.node || !Listed(s.document.nodeList, s.selection.node)) {
        EditDialogNotice("请先用右键或名称选择功能选择操作对象。");
        return;
    }
    irr::scene::ISceneNode* node = s.selection.node;
    const std::string description = s.DescribeNode(node);
    RedrawEnabled = 1;
    {
        CObjectTransformDlg dialog(*node, s.window->DialogOwner());
        static_cast<void>(dialog.DoModal());
    }
    for (const SceneLight& light : s.document.lights) {
        if (light.node->getParent() == node) {
            AimLightDownParentAxis(s, light.node.get());
            break;
        }
    }
    // Either button: the dialog applied every change already.
    s.undo.Record(protocol::UndoKind::Transform, "handle=" + s.HandleText(node) + "&" + description);
}

// Scene command 5049: over a multi-selection of two or more, shelves of a cabinet take the first
// one's height; other objects get the alignment dialog.
void AlignSelectionCommand(SceneSession& s)
{
    if (s.selection.nodes.size() < 2) {
        EditDialogNotice("请先用ctrl+鼠标右键选择多个操作对象。");
        return;
    }
    if (s.cabinet.Realiser().FindCabinetGroupOfNode(s.selection.nodes.front())) {
        (void)AlignShelvesToHeight(s.cabinet.Realiser(), s.selection.nodes);
        return;
    }
    CAlignDlg dialog(s.selection.nodes, s.window->DialogOwner());
    static_cast<void>(dialog.DoModal());
}

// The dialogs leave the keyboard focus elsewhere: it goes back to the 3D window.
void SelectByNameCommand(SceneSession& s)
{
    SelectNodesByName(s);
    s.window->FocusEngineWindow();
}

void NodeSizeCommand(SceneSession& s)
{
    EditNodeTransform(s);
    s.window->FocusEngineWindow();
}

}  // namespace

std::span<const SessionCommandRow> EditDialogRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandSelectByName, Runs<SelectByNameCommand>, CommandEnd::Frame},
        {protocol::CommandNodeSize, Runs<NodeSizeCommand>, CommandEnd::Frame},
        {protocol::CommandAlignSelection, Runs<AlignSelectionCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
