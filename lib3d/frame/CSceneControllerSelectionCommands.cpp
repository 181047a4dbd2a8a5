// The scene controller: the commands that edit the selection: turn, delete, name, product
// texts, placeholders, and the node list services they use.
#include "lib3d/frame/CSceneController.h"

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

void CSceneController::TurnSelectionCommand(int id, std::string_view text)
{
    if (!Listed(document.nodeList, selection)) {
        if (id == CommandRotate && document.selectedNodes.size() > 1) {
            TransformSelection({0, 45, 0});
            RenderFrame();
        } else {
            Notice(id == CommandRotate ? "请先用右键或名称选择功能选择操作对象。" : "请先选择操作对象。",
                   ActiveWindowHandle());
        }
        return;
    }
    const std::string description = DescribeNode(selection);
    const float angle = text.empty() ? 45.0f : static_cast<float>(platform::text::ParseInt(text));
    irr::core::vector3df rotation = selection->getRotation();
    (id == CommandRotate ? rotation.Y : id == CommandTurnX ? rotation.X : rotation.Z) += angle;
    selection->setRotation(rotation);
    RenderFrame();
    undo.Record(UndoKind::Transform, "handle=" + HandleText(selection) + "&" + description);
}

void CSceneController::TransformSelection(const irr::core::vector3df& delta)
{
    if (document.selectedNodes.empty())
        return;
    TurnNodesWithFirst(document.selectedNodes, document.selectedNodes.front()->getRotation() + delta);
}

bool CSceneController::DeleteCommand()
{
    if (!document.selectedNodes.empty()) {
        DeleteSelection();
        PostHostSelection("");
        FocusEngineWindow();
        return true;
    }
    if (Listed(document.nodeList, selection)) {
        if (Listed(document.structureList, selection)) {
            if (!ConfirmStructureDelete) {
                Notice("当前物体是墙面、地面或顶面，不允许删除。", 0);
                return false;
            }
            if (ui::MessageBox("当前物体是墙面、地面或顶面，是否要删除？", "软件提示", ui::Buttons::YesNo,
                               ui::Icon::Question) != ui::Answer::Yes)
                return false;
        }
        irr::scene::ISceneNode* node = selection;
        std::string description = DescribeNode(node);
        UnregisterNode(node);
        selection = nullptr;
        PostHostSelection("");
        undo.Record(UndoKind::Delete, description);
        FocusEngineWindow();
        return true;
    }
    // A camera the user placed; the controller's own cameras stay, as the views use them.
    const auto ownCamera = [this](const irr::scene::ISceneNode* node) {
        return node == document.mainCamera || node == document.topCamera || node == document.mapCamera
               || node == document.auxCamera || Listed(document.list3, node) || Listed(document.list4, node)
               || (engine && node == engine->Scene().getActiveCamera());
    };
    if (selection && engine && quvavr::GetNodeKind(selection) == NodeKindCamera && !ownCamera(selection)) {
        irr::scene::ISceneNode* camera = std::exchange(selection, nullptr);
        if (previousSelection == camera)
            previousSelection = nullptr;
        engine->Extras().RemoveNode(camera);
        FocusEngineWindow();
        return true;
    }
    Notice("请先选择操作对象。", ActiveWindowHandle());
    return true;
}

void CSceneController::RemovePlaceholderCommand(std::string_view text)
{
    if (!engine)
        return;
    irr::scene::ISceneNode* node = FindRootChildById(*engine->Scene().getRootSceneNode(), platform::text::ParseInt(text));
    if (!node || Listed(document.nodeList, node))
        return;
    if (selection == node)
        selection = nullptr;
    if (previousSelection == node)
        previousSelection = nullptr;
    engine->Extras().RemoveNode(node);
}

void CSceneController::ProductTextCommand(std::string_view text)
{
    if (!IsListedModel(selection)) {
        Notice("请选择三维物体。", ActiveWindowHandle());
        return;
    }
    const std::string info = ReplaceChar(GetRecordValue("info", text), ',', '&');
    if (!info.empty()) {
        quvavr::SetNodeText(selection, "Info", info);
        quvavr::SetNodeText(selection, "PartsName", GetRecordValue("PartsName", info));
    } else if (text.empty()) {
        quvavr::SetNodeText(selection, "Info", "");
        quvavr::SetNodeText(selection, "PartsName", "");
    }
}

void CSceneController::RenameCommand()
{
    if (!Listed(document.nodeList, selection))
        return;
    CTextInputDlg& dialog = SharedTextInputDialog();
    dialog.text = GetFileBaseName(selection->getName()) + "-改";
    dialog.caption.clear();
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return;
    if (FindNodeByBaseName(dialog.text) >= 0
        && ui::MessageBox("场景中已有该名称物体，有可能造成冲突，是否继续？", "软件提示", ui::Buttons::YesNoCancel,
                          ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The dialog may have run a frame that dropped the node: it must still be the selection.
    if (!Listed(document.nodeList, selection))
        return;
    selection->setName(dialog.text.c_str());
    if (selectionInfo)
        selectionInfo(selection);
}

void CSceneController::MaterialAndGoodsCommand(std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    if (text.empty() || handle.empty() || !engine)
        return;
    const int id = platform::text::ParseInt(handle);
    irr::scene::ISceneNode* node =
        id > 0 ? engine->Extras().Nodes().FindByIdNoOops({static_cast<std::uint32_t>(id)}) : nullptr;
    if (!Listed(document.nodeList, node))
        return;
    ApplyMaterialFile(node, GetRecordValue("qvmfile", text), ModelMaterialServices(engine.get()));
    std::string info = quvavr::GetNodeText(node, "Info");
    info = SetRecordValue("GoodsSpecsIDs", GetRecordValue("GoodsSpecsIDs", text), info);
    info = SetRecordValue("GoodsSpecsPrice", GetRecordValue("GoodsSpecsPrice", text), info);
    quvavr::SetNodeText(node, "Info", info);
}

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

}  // namespace lib3d
