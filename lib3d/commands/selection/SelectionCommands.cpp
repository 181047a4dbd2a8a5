// The commands that edit the selection: turn, delete, name, product texts, and the deletion and
// placement from parameters that the keys and the copy commands share.
#include "lib3d/commands/selection/SelectionEdits.h"
#include "lib3d/commands/selection/Undo.h"

#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/models/ModelLoading.h"
#include "lib3d/dialogs/CTextInputDlg.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/session/SceneWindow.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/NodeTurns.h"
#include "lib3d/session/NodeSizing.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <utility>

namespace lib3d {

namespace {

void TransformSelection(SceneSession& s, const irr::core::vector3df& delta);

}  // namespace

namespace {

namespace ui = platform::ui;

void Notice(std::string_view text, ui::WindowHandle owner)
{
    static_cast<void>(ui::MessageBox(text, "软件提示", ui::Buttons::Ok, ui::Icon::Information, owner));
}

}  // namespace

void DeleteSelection(SceneSession& s)
{
    // A plain click selects one node without a multi-selection: that node is what Delete asked
    // about, and what goes.
    if (s.selection.nodes.empty() && Listed(s.document.nodeList, s.selection.node))
        s.selection.nodes.push_back(s.selection.node);
    if (s.selection.nodes.empty())
        return;
    // A cabinet's node takes its cabinet, or its whole composition, with it.
    if (s.cabinet.Realiser().DeleteSelectedCabinet(s.selection.nodes.front())) {
        for (irr::scene::ISceneNode* node : s.selection.nodes)
            quvavr::SetNodeSelected(node, 0);
        s.selection.nodes.clear();
        return;
    }
    // Deleting a grouped node dissolves its group first.
    int position = 0;
    if (const int group = FindNodeGroupSlot(s.document.nodeGroupList, s.selection.nodes.front(), position); group >= 0)
        DeleteNodeGroupAt(s, group);
    // A copy: a node that leaves the scene also leaves the multi-selection.
    const std::vector<irr::scene::ISceneNode*> nodes = s.selection.nodes;
    for (irr::scene::ISceneNode* node : nodes) {
        if (!Listed(s.document.nodeList, node))
            continue;
        // Room structure goes only while its deletion is allowed, and after a Yes.
        if (Listed(s.document.structureList, node)
            && (!ConfirmStructureDelete
                || ui::MessageBox("操作对象是墙面、地面或顶面，是否删除？", "软件提示", ui::Buttons::YesNo,
                                  ui::Icon::Question) != ui::Answer::Yes))
            continue;
        std::string description = s.DescribeNode(node);
        s.UnregisterNode(node);
        s.undo.Record(protocol::UndoKind::Delete, description);
    }
    for (irr::scene::ISceneNode* node : s.selection.nodes)
        quvavr::SetNodeSelected(node, 0);
    s.selection.nodes.clear();
}

void PlaceNodeFromParams(SceneSession& s, std::string_view text)
{
    const std::string nodeId = GetRecordValue("nodeid", text);
    if (nodeId.empty() || !s.engine)
        return;
    const quvavr::NodeHandle handle{static_cast<std::uint32_t>(platform::text::ParseInt(nodeId))};
    irr::scene::ISceneNode* node = s.engine->Extras().Nodes().FindByIdNoOops(handle);
    if (!node || !Listed(s.document.nodeList, node) || Listed(s.document.structureList, node))
        return;

    const std::string width = GetRecordValue("width", text);
    const std::string length = GetRecordValue("length", text);
    const std::string height = GetRecordValue("height", text);
    if (!width.empty() && !length.empty() && !height.empty()) {
        SetNodeSize(*node, irr::core::vector3df(static_cast<float>(protocol::MmToScene(ParseRecordNumber(width))),
                                                static_cast<float>(protocol::MmToScene(ParseRecordNumber(height))),
                                                static_cast<float>(protocol::MmToScene(ParseRecordNumber(length)))));
    }
    // Positions are whole millimetres: "12.7" counts as 12.
    irr::core::vector3df position = node->getPosition();
    if (const std::string zpos = GetRecordValue("zpos", text); !zpos.empty())
        position.Y = static_cast<float>(protocol::MmToScene(platform::text::ParseInt(zpos)));
    if (const std::string xpos = GetRecordValue("xpos", text); !xpos.empty())
        position.X = static_cast<float>(-protocol::MmToScene(platform::text::ParseInt(xpos)));
    if (const std::string ypos = GetRecordValue("ypos", text); !ypos.empty())
        position.Z = static_cast<float>(protocol::MmToScene(platform::text::ParseInt(ypos)));
    node->setPosition(position);
}

namespace {

// Scene commands 4106, 5079, 5080: the selection turned about y, x or z by the text's
// degrees (45 when empty), with a Transform undo entry; 4106 turns a multi-selection of two
// or more by 45 about y. Without a selection the message, and still true.
void TurnSelectionCommand(SceneSession& s, int id, std::string_view text)
{
    if (!Listed(s.document.nodeList, s.selection.node)) {
        if (id == protocol::CommandRotate && s.selection.nodes.size() > 1) {
            TransformSelection(s, {0, 45, 0});
        } else {
            Notice(id == protocol::CommandRotate ? "请先用右键或名称选择功能选择操作对象。" : "请先选择操作对象。",
                   ActiveWindowHandle());
        }
        return;
    }
    const std::string description = s.DescribeNode(s.selection.node);
    const float angle = text.empty() ? 45.0f : static_cast<float>(platform::text::ParseInt(text));
    irr::core::vector3df rotation = s.selection.node->getRotation();
    (id == protocol::CommandRotate ? rotation.Y : id == protocol::CommandTurnX ? rotation.X : rotation.Z) += angle;
    s.selection.node->setRotation(rotation);
    s.undo.Record(protocol::UndoKind::Transform, "handle=" + s.HandleText(s.selection.node) + "&" + description);
}

// `TransformSelection`: the multi-selection turned as one rigid body about its first node,
// each node's rotation plus `delta` (degrees).
void TransformSelection(SceneSession& s, const irr::core::vector3df& delta)
{
    if (s.selection.nodes.empty())
        return;
    TurnNodesWithFirst(s.selection.nodes, s.selection.nodes.front()->getRotation() + delta);
}

// Scene command 4107: the multi-selection, or the selected listed node (asking before room
// structure while ConfirmStructureDelete is set, refusing it otherwise), or a camera the user
// placed. False when the deletion was refused.
bool DeleteCommand(SceneSession& s)
{
    // A cabinet's node never goes alone, or its part would stay without it: its cabinet goes.
    if (!s.selection.nodes.empty() || s.cabinet.Realiser().FindCabinetGroupOfNode(s.selection.node)) {
        DeleteSelection(s);
        s.PostHostSelection("");
        s.window->FocusEngineWindow();
        return true;
    }
    if (Listed(s.document.nodeList, s.selection.node)) {
        if (Listed(s.document.structureList, s.selection.node)) {
            if (!ConfirmStructureDelete) {
                Notice("当前物体是墙面、地面或顶面，不允许删除。", 0);
                return false;
            }
            if (ui::MessageBox("当前物体是墙面、地面或顶面，是否要删除？", "软件提示", ui::Buttons::YesNo,
                               ui::Icon::Question) != ui::Answer::Yes)
                return false;
        }
        irr::scene::ISceneNode* node = s.selection.node;
        std::string description = s.DescribeNode(node);
        s.UnregisterNode(node);
        s.selection.node = nullptr;
        s.PostHostSelection("");
        s.undo.Record(protocol::UndoKind::Delete, description);
        s.window->FocusEngineWindow();
        return true;
    }
    // A camera the user placed; the controller's own cameras stay, as the views use them.
    const auto ownCamera = [&s](const irr::scene::ISceneNode* node) {
        return node == s.document.mainCamera || node == s.document.topCamera || node == s.document.mapCamera
               || node == s.document.auxCamera || Listed(s.document.list3, node) || Listed(s.document.list4, node)
               || (s.engine && node == s.engine->Scene().getActiveCamera());
    };
    if (s.selection.node && s.engine && quvavr::GetNodeKind(s.selection.node) == NodeKindCamera && !ownCamera(s.selection.node)) {
        irr::scene::ISceneNode* camera = std::exchange(s.selection.node, nullptr);
        if (s.selection.previous == camera)
            s.selection.previous = nullptr;
        s.engine->Extras().RemoveNode(camera);
        s.window->FocusEngineWindow();
        return true;
    }
    Notice("请先选择操作对象。", ActiveWindowHandle());
    return true;
}

// Scene command 5053: the selected listed model's Info and PartsName from the text's `info`.
void ProductTextCommand(SceneSession& s, std::string_view text)
{
    if (!s.IsListedModel(s.selection.node)) {
        Notice("请选择三维物体。", ActiveWindowHandle());
        return;
    }
    const std::string info = protocol::UnpackProductRecord(GetRecordValue("info", text));
    if (!info.empty()) {
        quvavr::SetNodeText(s.selection.node, "Info", info);
        quvavr::SetNodeText(s.selection.node, "PartsName", GetRecordValue("PartsName", info));
    } else if (text.empty()) {
        quvavr::SetNodeText(s.selection.node, "Info", "");
        quvavr::SetNodeText(s.selection.node, "PartsName", "");
    }
}

// Scene command 5064: the selected listed node renamed through the text input dialog.
void RenameCommand(SceneSession& s)
{
    if (!Listed(s.document.nodeList, s.selection.node))
        return;
    CTextInputDlg& dialog = SharedTextInputDialog();
    dialog.text = GetFileBaseName(s.selection.node->getName()) + "-改";
    dialog.caption.clear();
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return;
    if (s.FindNodeByBaseName(dialog.text) >= 0
        && ui::MessageBox("场景中已有该名称物体，有可能造成冲突，是否继续？", "软件提示", ui::Buttons::YesNoCancel,
                          ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The dialog may have run a frame that dropped the node: it must still be the selection.
    if (!Listed(s.document.nodeList, s.selection.node))
        return;
    s.selection.node->setName(dialog.text.c_str());
    if (s.selectionInfo)
        s.selectionInfo(s.selection.node);
}

}  // namespace

namespace {

// Scene command 5009: the selected listed model's name in the plan.
bool Set2dNameCommand(SceneSession& s, std::string_view text)
{
    if (!s.IsListedModel(s.selection.node))
        return false;
    quvavr::SetNodeText(s.selection.node, "Qv2dName", text);
    return true;
}

void UndoCommand(SceneSession& s)
{
    UndoLastOperation(s);
}

}  // namespace

std::span<const SessionCommandRow> SelectionCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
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
