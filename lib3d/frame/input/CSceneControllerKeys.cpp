// The scene controller's keys and the commands of the 3D view's context menu.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/commands/selection/SelectionEdits.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/commands/view/SceneFiles.h"
#include "lib3d/commands/view/ViewCamera.h"
#include "lib3d/commands/view/ViewMenuCommands.h"
#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/formats/RibMeshText.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/dialogs/CTextInputDlg.h"
#include "lib3d/frame/input/InsertionPoint.h"
#include "lib3d/frame/ViewContextMenu.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/LightNodes.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"
#include "protocol/Units.h"
#include "quvavr/KeyState.h"
#include "quvavr/NodeFields.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lib3d {

namespace {

namespace ui = platform::ui;

bool Held(int virtualKey)
{
    return quvavr::GetKeyState().IsDown(virtualKey);
}

platform::win::WindowHandle ActiveWindow()
{
    return platform::win::HandleOf(QApplication::activeWindow());
}

std::string PartsNumberOf(const irr::scene::ISceneNode* node)
{
    return GetRecordValue("PartsNumber", quvavr::GetNodeText(node, "Info"));
}

// A size over a texture scale in the material's millimetres; a scale of 0 (a picture never
// sized) gives 0 rather than a division by zero.
int ScaledSize(float extent, float scale, float textureScale)
{
    if (textureScale == 0.0f)
        return 0;
    return RoundFloatToInt(protocol::SceneToMm(extent * scale) / textureScale);
}

}  // namespace

bool CSceneController::OnKeyDown(const irr::SEvent::SKeyInput& key)
{
    // Either Ctrl or Shift key counts: the event's own modifiers hold the right-hand ones too.
    const bool ctrl = key.Control || Held(quvavr::VK_LCONTROL);
    const bool shift = key.Shift || Held(quvavr::VK_LSHIFT);
    const bool selectionListed = Listed(session.document.nodeList, session.selection.node);
    switch (key.Key) {
    case irr::KEY_UP:
    case irr::KEY_KEY_W: MoveViewUp(session); break;
    case irr::KEY_DOWN:
    case irr::KEY_KEY_S: MoveViewDown(session); break;
    case irr::KEY_RIGHT:
    case irr::KEY_KEY_D: MoveViewRight(session); break;
    case irr::KEY_LEFT:
    case irr::KEY_KEY_A: MoveViewLeft(session); break;
    case irr::KEY_KEY_Q: NudgeViewZPlus(session); break;
    case irr::KEY_KEY_E: NudgeViewZMinus(session); break;
    case irr::KEY_HOME: static_cast<void>(SceneCommand(protocol::CommandZoomIn, {})); break;
    case irr::KEY_END: static_cast<void>(SceneCommand(protocol::CommandZoomOut, {})); break;
    case irr::KEY_SPACE: RequestPhoto(); break;
    case irr::KEY_DELETE:
        if (session.document.sceneMode != 3
            && (selectionListed || !session.selection.nodes.empty()
                || (session.selection.node && quvavr::GetNodeKind(session.selection.node) == NodeKindCamera))
            && ui::MessageBox("你确定要删除物体吗 ?", "操作提示：", ui::Buttons::YesNoCancel, ui::Icon::Question)
                   == ui::Answer::Yes)
            static_cast<void>(SceneCommand(protocol::CommandDeleteSelection, {}));
        break;
    case irr::KEY_KEY_B:
        if (session.document.sceneMode != 8 && session.document.skyBox && engine) {
            engine->Extras().RemoveNode(session.document.skyBox);
            session.document.skyBox = nullptr;
            session.document.backdropTexture = nullptr;
        }
        break;
    case irr::KEY_KEY_F:
        if (engine && session.document.mainCamera && engine->Scene().getActiveCamera() == session.document.mainCamera) {
            irr::scene::ISceneNode* floor = session.FindFloorUnderPoint(session.document.mainCamera->getAbsolutePosition());
            static_cast<void>(ui::MessageBox(floor ? std::string(floor->getName()) : std::string("没有找到地面"),
                                             "软件提示", ui::Buttons::Ok, ui::Icon::Information, ActiveWindow()));
        }
        break;
    case irr::KEY_KEY_H:
        if (ctrl)
            static_cast<void>(SceneCommand(protocol::CommandHideShow, "1"));
        else if (shift)
            static_cast<void>(SceneCommand(protocol::CommandHideShow, "2"));
        break;
    case irr::KEY_KEY_I:
        if (ctrl && session.selection.node && session.selection.node->getName()[0] != '\0')
            session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ShowPartsInfo, "PartsNumber", PartsNumberOf(session.selection.node)));
        break;
    case irr::KEY_KEY_L:
        if (ctrl)
            static_cast<void>(SceneCommand(protocol::CommandWindowLight, {}));
        else if (selectionListed && !Listed(session.document.structureList, session.selection.node))
            AddLightToSelection();
        break;
    case irr::KEY_KEY_M: {
        quvavr::KeyState& keys = quvavr::GetKeyState();
        const bool newly = keys.GetAsyncKeyState(quvavr::VK_LCONTROL) == 0x8001
                           || keys.GetAsyncKeyState(quvavr::VK_LSHIFT) == 0x8001;
        if (newly && selectionListed && session.selection.node->getName()[0] != '\0')
            CopyMaterialsToSameParts();
        break;
    }
    case irr::KEY_KEY_V:
        if (session.document.sceneMode != 8) {
            session.options.simplifiedRender = session.options.simplifiedRender ? 0 : 1;
            for (irr::scene::ISceneNode* node : session.document.nodeList)
                quvavr::SetNodeSimplified(node, session.options.simplifiedRender);
            RenderFrame();
        }
        break;
    case irr::KEY_KEY_X:
        if (selectionListed && ctrl)
            static_cast<void>(SceneCommand(protocol::CommandKeepMaterials, {}));
        else if (selectionListed && shift)
            static_cast<void>(SceneCommand(protocol::CommandRestoreMaterials, {}));
        break;
    case irr::KEY_KEY_Z:
        if (ctrl)
            UndoLastOperation(session);
        break;
    case irr::KEY_F1:
        if (session.selection.node) {
            static_cast<void>(SceneCommand(protocol::CommandSaveModelMaterials, {}));
            if (EngineWindow* window = GetEngineWindow())
                window->setFocus();
        }
        break;
    case irr::KEY_F2:
        if (session.document.sceneMode == 4) {
            ExportModelMeshText();
        } else if (session.document.sceneMode >= 0) {
            static_cast<void>(SceneCommand(protocol::CommandPicturePanels, "0"));
            if (EngineWindow* window = GetEngineWindow())
                window->setFocus();
        }
        break;
    case irr::KEY_F3: static_cast<void>(SceneCommand(protocol::CommandPackModel, "0")); break;
    case irr::KEY_F4:
        if (session.document.sceneMode != 3)
            SaveSceneTextAs(session);
        break;
    case irr::KEY_F5:
        // The group's own command finds the group of the multi-selection.
        if (!session.selection.nodes.empty() && FindNodeGroupIndex(session.document.nodeGroupList, session.selection.nodes.front()) >= 0)
            static_cast<void>(SceneCommand(protocol::CommandSaveGroup, {}));
        break;
    case irr::KEY_F6:
        if (session.document.sceneMode != 3)
            static_cast<void>(SceneCommand(protocol::CommandExportModel, "1"));
        break;
    case irr::KEY_F7:
        if (session.document.sceneMode != 3)
            static_cast<void>(SceneCommand(protocol::CommandSaveOutline, {}));
        break;
    case irr::KEY_F8: CheckRenderToTexture(); break;
    case irr::KEY_F9:
        if (session.document.sceneMode != 3) {
            static_cast<void>(SceneCommand(protocol::CommandOpenModelFile, {}));
            if (!session.document.nodeList.empty()) {
                irr::scene::ISceneNode* last = session.document.nodeList.back();
                if (platform::fs::HasExtension(last->getName(), ".md2")) {
                    for (irr::u32 i = 0; i < last->getMaterialCount(); ++i)
                        last->getMaterial(i).Lighting = false;
                }
            }
        }
        break;
    case irr::KEY_F11: MoveInsertionPoint(); break;
    default:
        return false;
    }
    return FrameEnd();
}

void CSceneController::RequestPhoto()
{
    if (!session.selection.node || session.selection.node->getName()[0] == '\0')
        return;
    std::string request = protocol::HostEventText(protocol::HostEvent::ShowPhoto, "PartsNumber", PartsNumberOf(session.selection.node));
    if (!Listed(session.document.structureList, session.selection.node)) {
        const irr::core::vector3df size = GetNodeSize(*session.selection.node);
        request += "&width=" + IntToText(RoundFloatToInt(size.X)) + "&length=" + IntToText(RoundFloatToInt(size.Y))
                   + "&height=" + IntToText(RoundFloatToInt(size.Z));
    } else {
        const irr::core::vector3df extent = session.selection.node->getBoundingBox().getExtent();
        const irr::core::vector3df scale = session.selection.node->getScale();
        const std::string_view name = session.selection.node->getName();
        const auto polyline = name.find("多义线");
        const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(session.selection.node);
        const float scaleU = materials.empty() ? 0.0f : materials[0].TextureScaleU;
        const float scaleV = materials.empty() ? 0.0f : materials[0].TextureScaleV;
        int width = 0;
        int length = 0;
        const bool flat = name.starts_with("地面") || name.starts_with("顶面")
                          || (polyline != std::string_view::npos && polyline > 0);
        if (flat) {
            width = ScaledSize(extent.X, scale.X, scaleU);
            length = ScaledSize(extent.Z, scale.Z, scaleV);
        } else if (name.starts_with("墙面")) {
            width = ScaledSize(extent.X, scale.X, scaleU);
            length = ScaledSize(extent.Y, scale.Y, scaleV);
        }
        request += "&width=" + IntToText(width) + "&length=" + IntToText(length) + "&height=1";
    }
    session.PostHostCommand(std::move(request));
}

void CSceneController::CopyMaterialsToSameParts()
{
    const std::string partsNumber = PartsNumberOf(session.selection.node);
    // Without a product number there is nothing to match: every other unnumbered node would
    // take the selection's materials.
    int changed = 0;
    if (!partsNumber.empty()) {
        const std::span<quvavr::SMaterial> source = quvavr::NodeMaterials(session.selection.node);
        for (irr::scene::ISceneNode* node : session.document.nodeList) {
            if (node == session.selection.node || PartsNumberOf(node) != partsNumber)
                continue;
            const std::span<quvavr::SMaterial> target = quvavr::NodeMaterials(node);
            if (target.size() != source.size())
                continue;
            std::copy(source.begin(), source.end(), target.begin());
            ++changed;
        }
    }
    static_cast<void>(ui::MessageBox(IntToText(changed) + "个同名物体被材质复制。", "软件提示", ui::Buttons::Ok,
                                     ui::Icon::Information, ActiveWindow()));
}

void CSceneController::MoveInsertionPoint()
{
    if (!session.selection.node || (quvavr::GetNodeKind(session.selection.node) != NodeKindModel
                       && quvavr::GetNodeKind(session.selection.node) != NodeKindCeilingModule))
        return;
    CTextInputDlg& dialog = SharedTextInputDialog();
    dialog.text = "0";
    dialog.caption = "输入偏移尺寸";
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return;
    const InsertionPointMove move = InsertionPointFor(session.selection.node->getBoundingBox(), dialog.text);
    TranslateMesh(session.selection.node, move.offset.X, move.offset.Y, move.offset.Z);
    static_cast<void>(ui::MessageBox(move.message, "软件提示"));
}

void CSceneController::ExportModelMeshText()
{
    if (!engine || !Listed(session.document.nodeList, session.selection.node) || Listed(session.document.structureList, session.selection.node))
        return;
    const std::string model = session.selection.node->getName();
    const std::string path = GetFolderPart(model) + "\\" + GetFileBaseName(model) + ".c3d";
    // The model may itself be that binary ".c3d" (or an earlier export): never write text over it.
    if (platform::fs::Exists(path)) {
        static_cast<void>(ui::MessageBox("文件已存在，未生成c3d：" + platform::fs::DisplayPath(path), "软件提示", ui::Buttons::Ok, ui::Icon::Warning));
        return;
    }
    irr::scene::ISceneNode* const original = session.selection.node;
    irr::scene::ISceneNode* fresh = session.LoadModelNode(model);
    if (!fresh)
        return;
    fresh->setScale(original->getScale());
    RenderFrame();
    WriteRibMesh(path, fresh, true);
    // The loader made the fresh node the selection; it goes, the exported model stays selected.
    session.SetSelectedNode(original);
    engine->Extras().RemoveNode(fresh);
    ui::ShowMessage("1个c3d生成");
}

void CSceneController::AddLightToSelection()
{
    if (!engine)
        return;
    irr::scene::ILightSceneNode* light = AddLightNode(engine->Scene(), session.document.lights, session.selection.node, {0.0f, 0.0f, 0.0f},
                                                      irr::video::SColorf(0.7f, 0.7f, 0.7f, 1.0f), 12.0f,
                                                      GetFileBaseName(session.selection.node->getName()));
    AimLightDownParentAxis(session, light);
}

void CSceneController::CheckRenderToTexture()
{
    if (!engine)
        return;
    irr::video::IVideoDriver& driver = engine->Driver();
    if (!driver.queryFeature(irr::video::EVDF_RENDER_TO_TARGET)) {
        static_cast<void>(ui::MessageBox("不支持", "软件提示", ui::Buttons::Ok, ui::Icon::None, ActiveWindow()));
        return;
    }
    // The driver owns the target, as it owns every texture a material shows.
    const irr::core::dimension2di port = driver.getViewPort().getSize();
    irr::video::ITexture* target = driver.addRenderTargetTexture(
        {static_cast<irr::u32>(std::max(port.Width, 1)), static_cast<irr::u32>(std::max(port.Height, 1))}, "rt");
    if (target) {
        static_cast<void>(driver.setRenderTarget(target, true, true));
        RenderFrame();
        static_cast<void>(driver.setRenderTarget(nullptr, true, true));
        if (Listed(session.document.nodeList, session.selection.node)) {
            const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(session.selection.node);
            if (!materials.empty())
                materials[0].Texture1 = target;
        }
    }
    RenderFrame();
    bool locked = false;
    if (target && target->lock(irr::video::ETLM_READ_ONLY)) {
        locked = true;
        target->unlock();
    }
    static_cast<void>(ui::MessageBox(locked ? "ok" : "no", "软件提示"));
}

void CSceneController::ViewMenuCommand(int id)
{
    const std::span<const SessionCommandRow> table = ViewMenuRows();
    if (const SessionCommandRow* row = FindCommandRow(std::span(&table, 1), id))
        static_cast<void>(row->run(session, {}));
    FrameEnd();
}

void CSceneController::OpenContextMenu()
{
    EngineWindow* window = GetEngineWindow();
    QMenu* menu = window ? window->ContextMenu() : nullptr;
    if (!menu)
        return;
    SetViewMenuStates(*menu, {{protocol::MenuMoveObjects, MoveObjectsEnabled != 0},
                              {protocol::MenuAutoAlign, session.options.autoAlign != 0},
                              {protocol::MenuSelectionLock, session.options.selectionLocked != 0},
                              {protocol::MenuWalkThrough, session.viewOptions.walkThrough != 0},
                              {protocol::MenuShowMap, session.viewOptions.mapMode == 1},
                              {protocol::MenuShowReflections, ShowReflections != 0}});
    SetViewMenuEnabled(*menu, protocol::MenuLeaveWall,
                       !session.selection.nodes.empty()
                           && session.cabinet.Realiser().FindWallBoundBody(session.selection.nodes.front()));
    ConnectViewMenu(*menu, [this](int id) { ViewMenuCommand(id); });
    menu->popup(QCursor::pos() + QPoint(1, 1));
}

}  // namespace lib3d
