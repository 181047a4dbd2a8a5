// The 3D view's keys: moving the view, the developer's exports and checks, and the edits that
// keys make directly (a light on the picked piece, the sky taken away, materials copied to the
// pieces of the same product, the insertion point of a model).
#include "lib3d/frame/input/ViewKeys.h"

#include "lib3d/commands/selection/SelectionEdits.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/commands/view/SceneFiles.h"
#include "lib3d/commands/view/ViewCamera.h"
#include "lib3d/dialogs/CTextInputDlg.h"
#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/formats/RibMeshText.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/input/InsertionPoint.h"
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
#include "protocol/HostProtocol.h"
#include "protocol/Units.h"
#include "quvavr/KeyState.h"
#include "quvavr/NodeFields.h"

#include <QApplication>

#include <algorithm>
#include <utility>

namespace lib3d {

namespace {

namespace ui = platform::ui;

// Asked when a message box is about to open, because the active window changes with the focus.
platform::win::WindowHandle KeyActiveWindow()
{
    return platform::win::HandleOf(QApplication::activeWindow());
}

// The Info text of a node is itself a record, and the product number is one of its fields.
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

// The edits below ask this before they use the selection, which may be null or a camera that
// nodeList does not hold.
bool SelectionListed(const SceneSession& s)
{
    return Listed(s.document.nodeList, s.selection.node);
}

// The command's result is dropped: a key has nowhere to report it.
void KeyCommand(CSceneController& c, int id, const std::string& text = {})
{
    static_cast<void>(c.SceneCommand(id, text));
}

// Gives the keyboard back to the 3D view after a command that may have moved the focus, so the
// next key arrives there.
void FocusViewAfterKey(CSceneController& c)
{
    if (EngineWindow* window = c.GetEngineWindow())
        window->setFocus();
}

// Space: the host shows the selection's photo, with its size (a room surface's picture's).
void RequestPhoto(CSceneController& c, ViewKeyChord)
{
    SceneSession& s = c.session;
    // The null test must come before the name is read. A node without a name is not asked about.
    if (!s.selection.node || s.selection.node->getName()[0] == '\0')
        return;
    std::string request = protocol::HostEventText(protocol::HostEvent::ShowPhoto, "PartsNumber", PartsNumberOf(s.selection.node));
    if (!Listed(s.document.structureList, s.selection.node)) {
        const irr::core::vector3df size = GetNodeSize(*s.selection.node);
        request += "&width=" + IntToText(RoundFloatToInt(size.X)) + "&length=" + IntToText(RoundFloatToInt(size.Y))
                   + "&height=" + IntToText(RoundFloatToInt(size.Z));
    } else {
        const irr::core::vector3df extent = s.selection.node->getBoundingBox().getExtent();
        const irr::core::vector3df scale = s.selection.node->getScale();
        const std::string_view name = s.selection.node->getName();
        // Finds the word for a polyline anywhere in the name; the test below counts it only after
        // the first character, not at the very start.
        const auto polyline = name.find("多义线");
        const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(s.selection.node);
        // A surface without materials gets a scale of 0, which ScaledSize turns into a size of 0.
        const float scaleU = materials.empty() ? 0.0f : materials[0].TextureScaleU;
        const float scaleV = materials.empty() ? 0.0f : materials[0].TextureScaleV;
        int width = 0;
        int length = 0;
        // Floors, ceilings and polyline surfaces lie flat and are measured in X and Z, while walls
        // stand and are measured in X and Y. A surface with any other name is sent with width and
        // length 0.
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
    s.PostHostCommand(std::move(request));
}

void DeleteOnKey(CSceneController& c, ViewKeyChord)
{
    const SceneSession& s = c.session;
    // Scene mode 3 ignores the key. Otherwise a listed selection, a multi-selection or a selected
    // camera is enough; the camera is known by its kind because it is not picked from nodeList.
    // The question stands last in the chain, so it appears only when there is something to delete,
    // and any answer but Yes keeps it.
    if (s.document.sceneMode != 3
        && (SelectionListed(s) || !s.selection.nodes.empty()
            || (s.selection.node && quvavr::GetNodeKind(s.selection.node) == NodeKindCamera))
        && ui::MessageBox("你确定要删除物体吗 ?", "操作提示：", ui::Buttons::YesNoCancel, ui::Icon::Question) == ui::Answer::Yes)
        KeyCommand(c, protocol::CommandDeleteSelection);
}

// B: the sky goes, and with it the background picture a save writes.
void RemoveSky(CSceneController& c, ViewKeyChord)
{
    SceneSession& s = c.session;
    // Scene mode 8 keeps its sky. The engine is tested too, because the node can be removed only
    // through it.
    if (s.document.sceneMode != 8 && s.document.skyBox && c.Engine()) {
        c.Engine()->Extras().RemoveNode(s.document.skyBox);
        // Cleared straight after the removal, so that a second press finds no sky and nothing
        // reads the removed node.
        s.document.skyBox = nullptr;
        s.document.backdropTexture = nullptr;
    }
}

// F: the name of the floor under the walking camera.
void TellFloor(CSceneController& c, ViewKeyChord)
{
    const SceneSession& s = c.session;
    // Answers only while the main camera is the active one; under another camera the key does
    // nothing.
    if (c.Engine() && s.document.mainCamera && c.Engine()->Scene().getActiveCamera() == s.document.mainCamera) {
        irr::scene::ISceneNode* floor = s.FindFloorUnderPoint(s.document.mainCamera->getAbsolutePosition());
        static_cast<void>(ui::MessageBox(floor ? std::string(floor->getName()) : std::string("没有找到地面"), "软件提示",
                                         ui::Buttons::Ok, ui::Icon::Information, KeyActiveWindow()));
    }
}

void HideOrShow(CSceneController& c, ViewKeyChord chord)
{
    // With both keys held Ctrl wins, and with neither nothing happens. The text "1" or "2" tells
    // the command which of the two was pressed.
    if (chord.ctrl)
        KeyCommand(c, protocol::CommandHideShow, "1");
    else if (chord.shift)
        KeyCommand(c, protocol::CommandHideShow, "2");
}

void ShowPartsInfoOnKey(CSceneController& c, ViewKeyChord chord)
{
    SceneSession& s = c.session;
    // Needs Ctrl and a named selection; the selection does not have to be in nodeList.
    if (chord.ctrl && s.selection.node && s.selection.node->getName()[0] != '\0')
        s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ShowPartsInfo, "PartsNumber", PartsNumberOf(s.selection.node)));
}

// L: a light hung on the picked piece ("鼠标右键选中物体后按L键可使物体产生光源"); Ctrl+L the
// windows' lights.
void AddLightOnKey(CSceneController& c, ViewKeyChord chord)
{
    SceneSession& s = c.session;
    // The windows' lights need no selection, so this comes before the tests on the picked piece.
    if (chord.ctrl) {
        KeyCommand(c, protocol::CommandWindowLight);
        return;
    }
    // A room surface takes no light, although it may be listed like any other node.
    if (!SelectionListed(s) || Listed(s.document.structureList, s.selection.node) || !c.Engine())
        return;
    // The light gets the selection as its parent and is entered in document.lights, which is how
    // UnregisterNodes finds it when the piece is removed.
    irr::scene::ILightSceneNode* light =
        AddLightNode(c.Engine()->Scene(), s.document.lights, s.selection.node, {0.0f, 0.0f, 0.0f},
                     irr::video::SColorf(0.7f, 0.7f, 0.7f, 1.0f), 12.0f, GetFileBaseName(s.selection.node->getName()));
    AimLightDownParentAxis(s, light);
}

// Ctrl+M or Shift+M, newly pressed: the picked piece's materials onto every piece of its product
// number with as many slots.
void CopyMaterialsToSameParts(CSceneController& c, ViewKeyChord)
{
    SceneSession& s = c.session;
    quvavr::KeyState& keys = quvavr::GetKeyState();
    // 0x8001 is the down bit together with the bit for a press since the last query. A modifier
    // still held from an earlier query gives 0x8000, so repeated M keys do not copy again. Only
    // the left Ctrl and the left Shift are asked.
    const bool newly = keys.GetAsyncKeyState(quvavr::VK_LCONTROL) == 0x8001 || keys.GetAsyncKeyState(quvavr::VK_LSHIFT) == 0x8001;
    if (!newly || !SelectionListed(s) || s.selection.node->getName()[0] == '\0')
        return;
    const std::string partsNumber = PartsNumberOf(s.selection.node);
    // Without a product number there is nothing to match: every other unnumbered node would
    // take the selection's materials.
    int changed = 0;
    if (!partsNumber.empty()) {
        const std::span<quvavr::SMaterial> source = quvavr::NodeMaterials(s.selection.node);
        for (irr::scene::ISceneNode* node : s.document.nodeList) {
            // The selection is skipped because it is the source: its span is a view of the live
            // materials, not a copy.
            if (node == s.selection.node || PartsNumberOf(node) != partsNumber)
                continue;
            const std::span<quvavr::SMaterial> target = quvavr::NodeMaterials(node);
            // With fewer slots the copy would run past the end of the target; with more, some
            // slots would keep their old material.
            if (target.size() != source.size())
                continue;
            // Whole materials are copied, so texture, colour and texture scale go over together.
            std::copy(source.begin(), source.end(), target.begin());
            ++changed;
        }
    }
    // Shown with a count of 0 as well, so the user learns that nothing matched.
    static_cast<void>(ui::MessageBox(IntToText(changed) + "个同名物体被材质复制。", "软件提示", ui::Buttons::Ok,
                                     ui::Icon::Information, KeyActiveWindow()));
}

void ToggleSimplified(CSceneController& c, ViewKeyChord)
{
    SceneSession& s = c.session;
    if (s.document.sceneMode == 8)
        return;
    // The option is kept as a number and any value but 0 turns to 0. It is then written to each
    // listed node, since the nodes carry their own flag.
    s.options.simplifiedRender = s.options.simplifiedRender ? 0 : 1;
    for (irr::scene::ISceneNode* node : s.document.nodeList)
        quvavr::SetNodeSimplified(node, s.options.simplifiedRender);
    c.RenderFrame();
}

void KeepOrRestoreMaterials(CSceneController& c, ViewKeyChord chord)
{
    if (!SelectionListed(c.session))
        return;
    // Ctrl keeps and Shift restores; when both are held only the keeping is done.
    if (chord.ctrl)
        KeyCommand(c, protocol::CommandKeepMaterials);
    else if (chord.shift)
        KeyCommand(c, protocol::CommandRestoreMaterials);
}

void UndoOnKey(CSceneController& c, ViewKeyChord chord)
{
    // This is the free function that takes the session, not the controller's method of the same
    // name.
    if (chord.ctrl)
        UndoLastOperation(c.session);
}

void SaveModelMaterialsOnKey(CSceneController& c, ViewKeyChord)
{
    // Any selection will do here, even one outside nodeList.
    if (!c.session.selection.node)
        return;
    KeyCommand(c, protocol::CommandSaveModelMaterials);
    FocusViewAfterKey(c);
}

// F2 in the model view: the picked model as a text mesh beside it.
void ExportModelMeshText(CSceneController& c)
{
    SceneSession& s = c.session;
    // Room surfaces are refused: the export loads the model again by its name, which for them
    // names a surface and not a file.
    if (!c.Engine() || !SelectionListed(s) || Listed(s.document.structureList, s.selection.node))
        return;
    const std::string model = s.selection.node->getName();
    // The export lands beside the model under the same base name: "chair.x" gives "chair.c3d" in
    // its folder.
    const std::string path = GetFolderPart(model) + "\\" + GetFileBaseName(model) + ".c3d";
    // The model may itself be that binary ".c3d" (or an earlier export): never write text over it.
    if (platform::fs::Exists(path)) {
        static_cast<void>(ui::MessageBox("文件已存在，未生成c3d：" + platform::fs::DisplayPath(path), "软件提示", ui::Buttons::Ok, ui::Icon::Warning));
        return;
    }
    // Remembered before the load, which changes the selection.
    irr::scene::ISceneNode* const original = s.selection.node;
    irr::scene::ISceneNode* fresh = s.LoadModelNode(model);
    if (!fresh)
        return;
    // The fresh node gets the picked model's scale before it is written; its position and rotation
    // are not copied.
    fresh->setScale(original->getScale());
    c.RenderFrame();
    WriteRibMesh(path, fresh, true);
    // The loader made the fresh node the selection; it goes, the exported model stays selected.
    s.SetSelectedNode(original);
    // Removed only after the selection has moved back, so the selection never points at a node
    // that is gone.
    c.Engine()->Extras().RemoveNode(fresh);
    ui::ShowMessage("1个c3d生成");
}

void ExportOrPicturePanels(CSceneController& c, ViewKeyChord)
{
    // Mode 4 exports the model; any other mode from 0 up opens the picture panels, and a negative
    // mode does nothing.
    if (c.session.document.sceneMode == 4) {
        ExportModelMeshText(c);
    } else if (c.session.document.sceneMode >= 0) {
        KeyCommand(c, protocol::CommandPicturePanels, "0");
        FocusViewAfterKey(c);
    }
}

void SaveSceneTextOnKey(CSceneController& c, ViewKeyChord)
{
    if (c.session.document.sceneMode != 3)
        SaveSceneTextAs(c.session);
}

void SaveGroupOnKey(CSceneController& c, ViewKeyChord)
{
    // The group's own command finds the group of the multi-selection.
    const SceneSession& s = c.session;
    // The first node of the multi-selection decides. The test for an empty list must come first,
    // because front() needs an element.
    if (!s.selection.nodes.empty() && FindNodeGroupIndex(s.document.nodeGroupList, s.selection.nodes.front()) >= 0)
        KeyCommand(c, protocol::CommandSaveGroup);
}

void ExportModelOnKey(CSceneController& c, ViewKeyChord)
{
    if (c.session.document.sceneMode != 3)
        KeyCommand(c, protocol::CommandExportModel, "1");
}

void SaveOutlineOnKey(CSceneController& c, ViewKeyChord)
{
    // As with the other file keys around it, scene mode 3 is left out.
    if (c.session.document.sceneMode != 3)
        KeyCommand(c, protocol::CommandSaveOutline);
}

// F8: whether the driver renders into a texture, tried on the picked piece's first slot.
void CheckRenderToTexture(CSceneController& c, ViewKeyChord)
{
    if (!c.Engine())
        return;
    irr::video::IVideoDriver& driver = c.Engine()->Driver();
    // Without the feature the check ends here, before any target is made.
    if (!driver.queryFeature(irr::video::EVDF_RENDER_TO_TARGET)) {
        static_cast<void>(ui::MessageBox("不支持", "软件提示", ui::Buttons::Ok, ui::Icon::None, KeyActiveWindow()));
        return;
    }
    // The driver owns the target, as it owns every texture a material shows.
    const irr::core::dimension2di port = driver.getViewPort().getSize();
    // Each side is at least 1, so a view port of no size still asks for a valid texture.
    irr::video::ITexture* target = driver.addRenderTargetTexture(
        {static_cast<irr::u32>(std::max(port.Width, 1)), static_cast<irr::u32>(std::max(port.Height, 1))}, "rt");
    if (target) {
        static_cast<void>(driver.setRenderTarget(target, true, true));
        c.RenderFrame();
        // Null returns drawing to the window. This must happen before the next frame, which may
        // show the texture: a texture cannot be drawn from while it is being drawn into.
        static_cast<void>(driver.setRenderTarget(nullptr, true, true));
        if (SelectionListed(c.session)) {
            const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(c.session.selection.node);
            // The piece keeps this picture after the check, so the rendered view stays visible on
            // it.
            if (!materials.empty())
                materials[0].Texture1 = target;
        }
    }
    c.RenderFrame();
    bool locked = false;
    // Being created is not enough for "ok": the texture must also let its pixels be read. Only a
    // lock that succeeded is undone.
    if (target && target->lock(irr::video::ETLM_READ_ONLY)) {
        locked = true;
        target->unlock();
    }
    static_cast<void>(ui::MessageBox(locked ? "ok" : "no", "软件提示"));
}

void OpenModelFileOnKey(CSceneController& c, ViewKeyChord)
{
    SceneSession& s = c.session;
    if (s.document.sceneMode == 3)
        return;
    KeyCommand(c, protocol::CommandOpenModelFile);
    // An opened model is expected at the end of the list; the list may still be empty when nothing
    // was opened.
    if (!s.document.nodeList.empty()) {
        irr::scene::ISceneNode* last = s.document.nodeList.back();
        if (platform::fs::HasExtension(last->getName(), ".md2")) {
            // Without lighting these models show their picture's own colours, whatever lights the
            // scene has.
            for (irr::u32 i = 0; i < last->getMaterialCount(); ++i)
                last->getMaterial(i).Lighting = false;
        }
    }
}

// F11: the picked model's mesh moved so that its insertion point is where the text says.
void MoveInsertionPoint(CSceneController& c, ViewKeyChord)
{
    irr::scene::ISceneNode* node = c.session.selection.node;
    // Only models and ceiling modules have a mesh that may be moved here; the null test comes
    // before the kind is read.
    if (!node || (quvavr::GetNodeKind(node) != NodeKindModel && quvavr::GetNodeKind(node) != NodeKindCeilingModule))
        return;
    CTextInputDlg& dialog = SharedTextInputDialog();
    // The dialog is shared, so both fields are set at each use and nothing from an earlier
    // question shows. "0" accepted as it is moves nothing.
    dialog.text = "0";
    dialog.caption = "输入偏移尺寸";
    if (dialog.DoModal() != ui::ModalResult::Ok)
        return;
    // The box is the node's local one because the mesh itself is moved, so the node's position,
    // rotation and scale play no part in the offset.
    const InsertionPointMove move = InsertionPointFor(node->getBoundingBox(), dialog.text);
    TranslateMesh(node, move.offset.X, move.offset.Y, move.offset.Z);
    static_cast<void>(ui::MessageBox(move.message, "软件提示"));
}

// Gives a view movement the signature the key table needs. The function is a template argument, so
// no state is kept and the table can be constant.
template <void (*Move)(SceneSession&)>
void KeyMovesView(CSceneController& c, ViewKeyChord)
{
    Move(c.session);
}

// The same for a command that takes no text and needs no test of the selection or the keys held.
template <int Id>
void KeyRunsCommand(CSceneController& c, ViewKeyChord)
{
    KeyCommand(c, Id);
}

// Written out because KeyRunsCommand sends an empty text and this command is given "0".
void PackModelOnKey(CSceneController& c, ViewKeyChord)
{
    KeyCommand(c, protocol::CommandPackModel, "0");
}

}  // namespace

// Pairs a key with its handler. The rows hold no modifiers or scene modes: a handler tests those
// itself and returns when they do not fit. The arrows and W, A, S, D share their movements through
// two rows each.
std::span<const ViewKeyRow> ViewKeyRows()
{
    // Static, because the returned span points into this array and must stay valid after the call.
    static constexpr ViewKeyRow rows[] = {
        {irr::KEY_UP, KeyMovesView<MoveViewUp>},
        {irr::KEY_KEY_W, KeyMovesView<MoveViewUp>},
        {irr::KEY_DOWN, KeyMovesView<MoveViewDown>},
        {irr::KEY_KEY_S, KeyMovesView<MoveViewDown>},
        {irr::KEY_RIGHT, KeyMovesView<MoveViewRight>},
        {irr::KEY_KEY_D, KeyMovesView<MoveViewRight>},
        {irr::KEY_LEFT, KeyMovesView<MoveViewLeft>},
        {irr::KEY_KEY_A, KeyMovesView<MoveViewLeft>},
        {irr::KEY_KEY_Q, KeyMovesView<NudgeViewZPlus>},
        {irr::KEY_KEY_E, KeyMovesView<NudgeViewZMinus>},
        {irr::KEY_HOME, KeyRunsCommand<protocol::CommandZoomIn>},
        {irr::KEY_END, KeyRunsCommand<protocol::CommandZoomOut>},
        {irr::KEY_SPACE, RequestPhoto},
        {irr::KEY_DELETE, DeleteOnKey},
        {irr::KEY_KEY_B, RemoveSky},
        {irr::KEY_KEY_F, TellFloor},
        {irr::KEY_KEY_H, HideOrShow},
        {irr::KEY_KEY_I, ShowPartsInfoOnKey},
        {irr::KEY_KEY_L, AddLightOnKey},
        {irr::KEY_KEY_M, CopyMaterialsToSameParts},
        {irr::KEY_KEY_V, ToggleSimplified},
        {irr::KEY_KEY_X, KeepOrRestoreMaterials},
        {irr::KEY_KEY_Z, UndoOnKey},
        {irr::KEY_F1, SaveModelMaterialsOnKey},
        {irr::KEY_F2, ExportOrPicturePanels},
        {irr::KEY_F3, PackModelOnKey},
        {irr::KEY_F4, SaveSceneTextOnKey},
        {irr::KEY_F5, SaveGroupOnKey},
        {irr::KEY_F6, ExportModelOnKey},
        {irr::KEY_F7, SaveOutlineOnKey},
        {irr::KEY_F8, CheckRenderToTexture},
        {irr::KEY_F9, OpenModelFileOnKey},
        {irr::KEY_F11, MoveInsertionPoint},
    };
    return rows;
}

}  // namespace lib3d
