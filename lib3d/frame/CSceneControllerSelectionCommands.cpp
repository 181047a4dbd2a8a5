// The scene controller: the commands that edit the selection: turn, delete, name, product
// texts, placeholders, and the node list services they use.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

#include "lib3d/frame/ActiveWindow.h"
#include "lib3d/commands/ModelLoading.h"
#include "lib3d/commands/dialogs/CTextInputDlg.h"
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

bool CSceneController::IsListedModel(const irr::scene::ISceneNode* node) const
{
    return node && Listed(document.nodeList, node) && !Listed(document.structureList, node);
}

std::string CSceneController::HandleText(irr::scene::ISceneNode* node) const
{
    return engine ? platform::text::FormatInt(engine->Extras().Nodes().HandleOf(node).v) : std::string("0");
}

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
    if (!Listed(c.document.nodeList, c.selection)) {
        if (id == CommandRotate && c.document.selectedNodes.size() > 1) {
            TransformSelection(c, {0, 45, 0});
            c.RenderFrame();
        } else {
            Notice(id == CommandRotate ? "请先用右键或名称选择功能选择操作对象。" : "请先选择操作对象。",
                   ActiveWindowHandle());
        }
        return;
    }
    const std::string description = c.DescribeNode(c.selection);
    const float angle = text.empty() ? 45.0f : static_cast<float>(platform::text::ParseInt(text));
    irr::core::vector3df rotation = c.selection->getRotation();
    (id == CommandRotate ? rotation.Y : id == CommandTurnX ? rotation.X : rotation.Z) += angle;
    c.selection->setRotation(rotation);
    c.RenderFrame();
    c.undo.Record(UndoKind::Transform, "handle=" + c.HandleText(c.selection) + "&" + description);
}

// `TransformSelection`: the multi-selection turned as one rigid body about its first node,
// each node's rotation plus `delta` (degrees).
void TransformSelection(CSceneController& c, const irr::core::vector3df& delta)
{
    if (c.document.selectedNodes.empty())
        return;
    TurnNodesWithFirst(c.document.selectedNodes, c.document.selectedNodes.front()->getRotation() + delta);
}

// Scene command 4107: the multi-selection, or the selected listed node (asking before room
// structure while ConfirmStructureDelete is set, refusing it otherwise), or a camera the user
// placed. False when the deletion was refused.
bool DeleteCommand(CSceneController& c)
{
    // A cabinet's node never goes alone, or its part would stay without it: its cabinet goes.
    if (!c.document.selectedNodes.empty() || c.cabinet.Realiser().FindCabinetGroupOfNode(c.selection)) {
        c.DeleteSelection();
        c.PostHostSelection("");
        c.FocusEngineWindow();
        return true;
    }
    if (Listed(c.document.nodeList, c.selection)) {
        if (Listed(c.document.structureList, c.selection)) {
            if (!ConfirmStructureDelete) {
                Notice("当前物体是墙面、地面或顶面，不允许删除。", 0);
                return false;
            }
            if (ui::MessageBox("当前物体是墙面、地面或顶面，是否要删除？", "软件提示", ui::Buttons::YesNo,
                               ui::Icon::Question) != ui::Answer::Yes)
                return false;
        }
        irr::scene::ISceneNode* node = c.selection;
        std::string description = c.DescribeNode(node);
        c.UnregisterNode(node);
        c.selection = nullptr;
        c.PostHostSelection("");
        c.undo.Record(UndoKind::Delete, description);
        c.FocusEngineWindow();
        return true;
    }
    // A camera the user placed; the controller's own cameras stay, as the views use them.
    const auto ownCamera = [&c](const irr::scene::ISceneNode* node) {
        return node == c.document.mainCamera || node == c.document.topCamera || node == c.document.mapCamera
               || node == c.document.auxCamera || Listed(c.document.list3, node) || Listed(c.document.list4, node)
               || (c.Engine() && node == c.Engine()->Scene().getActiveCamera());
    };
    if (c.selection && c.Engine() && quvavr::GetNodeKind(c.selection) == NodeKindCamera && !ownCamera(c.selection)) {
        irr::scene::ISceneNode* camera = std::exchange(c.selection, nullptr);
        if (c.previousSelection == camera)
            c.previousSelection = nullptr;
        c.Engine()->Extras().RemoveNode(camera);
        c.FocusEngineWindow();
        return true;
    }
    Notice("请先选择操作对象。", ActiveWindowHandle());
    return true;
}

// Scene command 5074: the root's child of the text's engine id taken out of the scene
// unless it is listed (a download placeholder).
void RemovePlaceholderCommand(CSceneController& c, std::string_view text)
{
    if (!c.Engine())
        return;
    irr::scene::ISceneNode* node = FindRootChildById(*c.Engine()->Scene().getRootSceneNode(), platform::text::ParseInt(text));
    if (!node || Listed(c.document.nodeList, node))
        return;
    if (c.selection == node)
        c.selection = nullptr;
    if (c.previousSelection == node)
        c.previousSelection = nullptr;
    c.Engine()->Extras().RemoveNode(node);
}

// Scene command 5053: the selected listed model's Info and PartsName from the text's `info`.
void ProductTextCommand(CSceneController& c, std::string_view text)
{
    if (!c.IsListedModel(c.selection)) {
        Notice("请选择三维物体。", ActiveWindowHandle());
        return;
    }
    const std::string info = ReplaceChar(GetRecordValue("info", text), ',', '&');
    if (!info.empty()) {
        quvavr::SetNodeText(c.selection, "Info", info);
        quvavr::SetNodeText(c.selection, "PartsName", GetRecordValue("PartsName", info));
    } else if (text.empty()) {
        quvavr::SetNodeText(c.selection, "Info", "");
        quvavr::SetNodeText(c.selection, "PartsName", "");
    }
}

// Scene command 5064: the selected listed node renamed through the text input dialog.
void RenameCommand(CSceneController& c)
{
    if (!Listed(c.document.nodeList, c.selection))
        return;
    CTextInputDlg& dialog = SharedTextInputDialog();
    dialog.text = GetFileBaseName(c.selection->getName()) + "-改";
    dialog.caption.clear();
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return;
    if (c.FindNodeByBaseName(dialog.text) >= 0
        && ui::MessageBox("场景中已有该名称物体，有可能造成冲突，是否继续？", "软件提示", ui::Buttons::YesNoCancel,
                          ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The dialog may have run a frame that dropped the node: it must still be the selection.
    if (!Listed(c.document.nodeList, c.selection))
        return;
    c.selection->setName(dialog.text.c_str());
    if (c.selectionInfo)
        c.selectionInfo(c.selection);
}

// Scene command 5112: the material file `qvmfile` on the node of `NodeID`, and its goods keys.
void MaterialAndGoodsCommand(CSceneController& c, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    if (text.empty() || handle.empty() || !c.Engine())
        return;
    const int id = platform::text::ParseInt(handle);
    irr::scene::ISceneNode* node =
        id > 0 ? c.Engine()->Extras().Nodes().FindByIdNoOops({static_cast<std::uint32_t>(id)}) : nullptr;
    if (!Listed(c.document.nodeList, node))
        return;
    ApplyMaterialFile(node, GetRecordValue("qvmfile", text), ModelMaterialServices(c.Engine()));
    std::string info = quvavr::GetNodeText(node, "Info");
    info = SetRecordValue("GoodsSpecsIDs", GetRecordValue("GoodsSpecsIDs", text), info);
    info = SetRecordValue("GoodsSpecsPrice", GetRecordValue("GoodsSpecsPrice", text), info);
    quvavr::SetNodeText(node, "Info", info);
}

}  // namespace

int CSceneController::FindNodeByBaseName(std::string_view baseName) const
{
    for (std::size_t i = 0; i < document.nodeList.size(); ++i) {
        if (GetFileBaseName(document.nodeList[i]->getName()) == baseName)
            return static_cast<int>(i);
    }
    return -1;
}

void CSceneController::SwapNodeListEntries(int first, int second)
{
    const int count = static_cast<int>(document.nodeList.size());
    if (first < 0 || second < 0 || first >= count || second >= count)
        return;
    std::swap(document.nodeList[static_cast<std::size_t>(first)], document.nodeList[static_cast<std::size_t>(second)]);
}

namespace {

// Scene command 5009: the selected listed model's name in the plan.
bool Set2dNameCommand(CSceneController& c, std::string_view text)
{
    if (!c.IsListedModel(c.selection))
        return false;
    quvavr::SetNodeText(c.selection, "Qv2dName", text);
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
        {CommandRotate, Runs<ForId<TurnSelectionCommand, CommandRotate>>, CommandEnd::Frame},
        {CommandTurnX, Runs<ForId<TurnSelectionCommand, CommandTurnX>>, CommandEnd::Frame},
        {CommandTurnZ, Runs<ForId<TurnSelectionCommand, CommandTurnZ>>, CommandEnd::Frame},
        {CommandDeleteSelection, MayRefuse<DeleteCommand>, CommandEnd::Frame},
        {CommandRemovePlaceholder, Runs<RemovePlaceholderCommand>, CommandEnd::Frame},
        {CommandSet2dName, MayRefuse<Set2dNameCommand>, CommandEnd::NoFrame},
        {CommandProductText, Runs<ProductTextCommand>, CommandEnd::Frame},
        {CommandRename, Runs<RenameCommand>, CommandEnd::Frame},
        {CommandMaterialAndGoods, Runs<MaterialAndGoodsCommand>, CommandEnd::Frame},
        {CommandUndo, Runs<UndoCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
