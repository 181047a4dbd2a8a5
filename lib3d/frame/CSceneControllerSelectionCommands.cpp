// The scene controller: the commands that edit the selection: turn, delete, name, product
// texts, placeholders, and the node list services they use.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

#include "lib3d/dialogs/ActiveWindow.h"
#include "lib3d/models/ModelLoading.h"
#include "lib3d/dialogs/CTextInputDlg.h"
#include "lib3d/frame/EngineWindow.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/NodeTurns.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <utility>

namespace lib3d {

namespace {

void TransformSelection(CSceneController& c, const irr::core::vector3df& delta);

}  // namespace

namespace {

namespace ui = platform::ui;

void Notice(std::string_view text, ui::WindowHandle owner)
{
    static_cast<void>(ui::MessageBox(text, "软件提示", ui::Buttons::Ok, ui::Icon::Information, owner));
}

}  // namespace

void CSceneController::FocusEngineWindow()
{
    if (EngineWindow* window = GetEngineWindow())
        window->setFocus();
}

namespace {

// Scene commands 4106, 5079, 5080: the selection turned about y, x or z by the text's
// degrees (45 when empty), with a Transform undo entry; 4106 turns a multi-selection of two
// or more by 45 about y. Without a selection the message, and still true.
void TurnSelectionCommand(CSceneController& c, int id, std::string_view text)
{
    if (!Listed(c.session.document.nodeList, c.session.selection.node)) {
        if (id == protocol::CommandRotate && c.session.selection.nodes.size() > 1) {
            TransformSelection(c, {0, 45, 0});
            c.session.window->RenderFrame();
        } else {
            Notice(id == protocol::CommandRotate ? "请先用右键或名称选择功能选择操作对象。" : "请先选择操作对象。",
                   ActiveWindowHandle());
        }
        return;
    }
    const std::string description = c.session.DescribeNode(c.session.selection.node);
    const float angle = text.empty() ? 45.0f : static_cast<float>(platform::text::ParseInt(text));
    irr::core::vector3df rotation = c.session.selection.node->getRotation();
    (id == protocol::CommandRotate ? rotation.Y : id == protocol::CommandTurnX ? rotation.X : rotation.Z) += angle;
    c.session.selection.node->setRotation(rotation);
    c.session.window->RenderFrame();
    c.session.undo.Record(protocol::UndoKind::Transform, "handle=" + c.session.HandleText(c.session.selection.node) + "&" + description);
}

// `TransformSelection`: the multi-selection turned as one rigid body about its first node,
// each node's rotation plus `delta` (degrees).
void TransformSelection(CSceneController& c, const irr::core::vector3df& delta)
{
    if (c.session.selection.nodes.empty())
        return;
    TurnNodesWithFirst(c.session.selection.nodes, c.session.selection.nodes.front()->getRotation() + delta);
}

// Scene command 4107: the multi-selection, or the selected listed node (asking before room
// structure while ConfirmStructureDelete is set, refusing it otherwise), or a camera the user
// placed. False when the deletion was refused.
bool DeleteCommand(CSceneController& c)
{
    // A cabinet's node never goes alone, or its part would stay without it: its cabinet goes.
    if (!c.session.selection.nodes.empty() || c.session.cabinet.Realiser().FindCabinetGroupOfNode(c.session.selection.node)) {
        c.DeleteSelection();
        c.session.PostHostSelection("");
        c.session.window->FocusEngineWindow();
        return true;
    }
    if (Listed(c.session.document.nodeList, c.session.selection.node)) {
        if (Listed(c.session.document.structureList, c.session.selection.node)) {
            if (!ConfirmStructureDelete) {
                Notice("当前物体是墙面、地面或顶面，不允许删除。", 0);
                return false;
            }
            if (ui::MessageBox("当前物体是墙面、地面或顶面，是否要删除？", "软件提示", ui::Buttons::YesNo,
                               ui::Icon::Question) != ui::Answer::Yes)
                return false;
        }
        irr::scene::ISceneNode* node = c.session.selection.node;
        std::string description = c.session.DescribeNode(node);
        c.session.UnregisterNode(node);
        c.session.selection.node = nullptr;
        c.session.PostHostSelection("");
        c.session.undo.Record(protocol::UndoKind::Delete, description);
        c.session.window->FocusEngineWindow();
        return true;
    }
    // A camera the user placed; the controller's own cameras stay, as the views use them.
    const auto ownCamera = [&c](const irr::scene::ISceneNode* node) {
        return node == c.session.document.mainCamera || node == c.session.document.topCamera || node == c.session.document.mapCamera
               || node == c.session.document.auxCamera || Listed(c.session.document.list3, node) || Listed(c.session.document.list4, node)
               || (c.session.engine && node == c.session.engine->Scene().getActiveCamera());
    };
    if (c.session.selection.node && c.session.engine && quvavr::GetNodeKind(c.session.selection.node) == NodeKindCamera && !ownCamera(c.session.selection.node)) {
        irr::scene::ISceneNode* camera = std::exchange(c.session.selection.node, nullptr);
        if (c.session.selection.previous == camera)
            c.session.selection.previous = nullptr;
        c.session.engine->Extras().RemoveNode(camera);
        c.session.window->FocusEngineWindow();
        return true;
    }
    Notice("请先选择操作对象。", ActiveWindowHandle());
    return true;
}

// Scene command 5053: the selected listed model's Info and PartsName from the text's `info`.
void ProductTextCommand(CSceneController& c, std::string_view text)
{
    if (!c.session.IsListedModel(c.session.selection.node)) {
        Notice("请选择三维物体。", ActiveWindowHandle());
        return;
    }
    const std::string info = ReplaceChar(GetRecordValue("info", text), ',', '&');
    if (!info.empty()) {
        quvavr::SetNodeText(c.session.selection.node, "Info", info);
        quvavr::SetNodeText(c.session.selection.node, "PartsName", GetRecordValue("PartsName", info));
    } else if (text.empty()) {
        quvavr::SetNodeText(c.session.selection.node, "Info", "");
        quvavr::SetNodeText(c.session.selection.node, "PartsName", "");
    }
}

// Scene command 5064: the selected listed node renamed through the text input dialog.
void RenameCommand(CSceneController& c)
{
    if (!Listed(c.session.document.nodeList, c.session.selection.node))
        return;
    CTextInputDlg& dialog = SharedTextInputDialog();
    dialog.text = GetFileBaseName(c.session.selection.node->getName()) + "-改";
    dialog.caption.clear();
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return;
    if (c.session.FindNodeByBaseName(dialog.text) >= 0
        && ui::MessageBox("场景中已有该名称物体，有可能造成冲突，是否继续？", "软件提示", ui::Buttons::YesNoCancel,
                          ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The dialog may have run a frame that dropped the node: it must still be the selection.
    if (!Listed(c.session.document.nodeList, c.session.selection.node))
        return;
    c.session.selection.node->setName(dialog.text.c_str());
    if (c.session.selectionInfo)
        c.session.selectionInfo(c.session.selection.node);
}

}  // namespace

namespace {

// Scene command 5009: the selected listed model's name in the plan.
bool Set2dNameCommand(CSceneController& c, std::string_view text)
{
    if (!c.session.IsListedModel(c.session.selection.node))
        return false;
    quvavr::SetNodeText(c.session.selection.node, "Qv2dName", text);
    return true;
}

void UndoCommand(CSceneController& c)
{
    c.UndoLastOperation();
}

}  // namespace

std::span<const SceneCommandRow> SelectionCommandRows()
{
    static constexpr SceneCommandRow rows[] = {
        {protocol::CommandRotate, Runs<ForId<TurnSelectionCommand, protocol::CommandRotate>>, CommandEnd::Frame},
        {protocol::CommandTurnX, Runs<ForId<TurnSelectionCommand, protocol::CommandTurnX>>, CommandEnd::Frame},
        {protocol::CommandTurnZ, Runs<ForId<TurnSelectionCommand, protocol::CommandTurnZ>>, CommandEnd::Frame},
        {protocol::CommandDeleteSelection, MayRefuse<DeleteCommand>, CommandEnd::Frame},
        {protocol::CommandSet2dName, MayRefuse<Set2dNameCommand>, CommandEnd::NoFrame},
        {protocol::CommandProductText, Runs<ProductTextCommand>, CommandEnd::Frame},
        {protocol::CommandRename, Runs<RenameCommand>, CommandEnd::Frame},
        {protocol::CommandUndo, Runs<UndoCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
