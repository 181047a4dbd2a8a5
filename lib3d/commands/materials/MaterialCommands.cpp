// Textures and material files on scene nodes: the picture from the maps folder, a catalogue
// material dropped under the cursor, material files beside a model and in the temporary folder,
// pictures for empty slots, the background picture and the person figure.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/commands/materials/MaterialDialog.h"
#include "lib3d/commands/materials/MaterialSlots.h"
#include "lib3d/commands/materials/ProductReplacement.h"
#include "lib3d/commands/materials/WebMaterial.h"
#include "lib3d/formats/QvmMaterialFile.h"
#include "lib3d/models/ModelLoading.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>

namespace lib3d {

namespace {

namespace ui = platform::ui;
namespace text = platform::text;

// Each row of the table at the end maps a protocol command to a handler that changes materials or
// textures of nodes in the open scene document. A handler finds its nodes through the selection,
// the cursor pick or a record in the command text, checks them mostly against the document's node
// and structure lists, and then writes to their material slots. Its bool result tells MaySkipFrame
// whether the common frame follows; false means that the handler drew its own frame or ended
// without one. Messages to the user go through one notice helper.
void TextureNotice(std::string_view message, ui::WindowHandle owner = 0)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information, owner));
}

// The picture chosen in the maps folder, or "" when cancelled.
std::string PickMapsPicture()
{
    // FileName is both the pattern the dialog starts from and its result. After a cancel it can
    // still hold the "*.jpg" pattern, so an empty string is returned then instead of FileName.
    ui::OpenDialog dialog;
    dialog.FileName = platform::fs::GetProgramFolder() + "\\maps\\*.jpg";
    dialog.Filter = "贴图文件 (*.jpg)|*.jpg|所有文件(*.*)|*.*";
    return dialog.Execute(ActiveWindowHandle()) ? dialog.FileName : std::string();
}

// substr cuts the length down to what is there, so a text shorter than the head simply compares
// unequal. An empty head matches every text.
bool StartsWith(std::string_view text, std::string_view head)
{
    return text.substr(0, head.size()) == head;
}

// The object material dialog leaves the keyboard focus elsewhere: it goes back to the 3D window.
bool RunMaterialEditor(SceneSession& s)
{
    EditSelectionMaterial(s, 0);
    s.window->FocusEngineWindow();
    return true;
}

bool DropMaterialCommand(SceneSession& s, const std::string& textValue);
void PersonFigureCommand(SceneSession& s, const std::string& path);
void StructurePictureCommand(SceneSession& s, const std::string& textValue);

// Scene commands of textures and material files (4108, 5004, 5018, 5055, 5057, 5083, 5111,
// 5131, 5132, 5133); false when the command ends without the common frame.
bool RunMaterial(SceneSession& s)
{
    // The single selected node wins over the multiple selection. The list is used only when that
    // node is not a listed one and the list holds more than one entry; otherwise targets stays
    // empty and the user is asked to select something.
    std::vector<irr::scene::ISceneNode*> targets;
    if (Listed(s.document.nodeList, s.selection.node))
        targets = {s.selection.node};
    else if (s.selection.nodes.size() > 1)
        targets = s.selection.nodes;
    if (targets.empty()) {
        TextureNotice("请先用右键或名称选择功能选择操作对象。", ActiveWindowHandle());
    } else if (const std::string picture = PickMapsPicture(); !picture.empty()) {
        // The picture is asked for once and goes to every target. Only pieces of the structure
        // list have their "Info" text emptied as well.
        for (irr::scene::ISceneNode* node : targets) {
            SetNodeTexture(node, picture);
            if (Listed(s.document.structureList, node))
                quvavr::SetNodeText(node, "Info", "");
        }
    }
    // Reached after the notice, after a cancelled dialog and after a change alike, because both
    // windows take the keyboard focus from the 3D view.
    s.window->FocusEngineWindow();
    return true;
}

bool RunDropMaterial(SceneSession& s, const std::string& textValue)
{
    return DropMaterialCommand(s, textValue);
}

bool RunSaveModelMaterials(SceneSession& s)
{
    // Without a listed model selected there is no name to derive the file from, so the command
    // ends here with no file, no notice and no frame.
    if (!s.IsListedModel(s.selection.node))
        return false;
    // Named as the model is: a lowered name would write a new file beside the model's own.
    const std::string model = s.selection.node->getName();
    // The material file goes beside the model. When the model's folder does not exist and a
    // resource folder is set, the file goes to a folder formed from that path without its
    // extension: "D:\s\room.x" leads to "D:\s\room".
    std::string folder = GetFolderPart(model);
    if (!platform::fs::Exists(folder) && !SceneResourceFolder.empty())
        folder = GetFolderPart(SceneResourceFolder) + "\\" + GetFileBaseName(SceneResourceFolder);
    const std::string file = folder + "\\" + GetFileBaseName(model) + ".qvm";
    // The notice appears only when the write reports success; the focus and the frame follow in
    // either case.
    if (WriteMaterialFile(s.selection.node, file))
        TextureNotice(platform::fs::DisplayPath(file) + "保存成功。", ActiveWindowHandle());
    s.window->FocusEngineWindow();
    return true;
}

bool RunEmptySlotTexture(SceneSession& s, const std::string& textValue)
{
    // The picture is resolved before any node is looked at, so an unknown file or an absent engine
    // ends the command with nothing changed and no frame.
    const std::string picture = ResolveTextureFile(GetRecordValue("mapfile", textValue));
    if (picture.empty() || !s.engine)
        return false;
    // Both sides are lowered and the node's name is cut to its file name, so "modelfile" has to be
    // a bare file name: "Chair.3ds" matches a node named "D:\m\CHAIR.3DS".
    const std::string model = LowerAscii(GetRecordValue("modelfile", textValue));
    const int slot = text::ParseInt(GetRecordValue("matn", textValue));
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        quvavr::SMaterial* material = MaterialSlot(node, slot);
        // Every node of that model is filled, not just the first. A node without this slot gives
        // no material, and a slot that already has a picture keeps it.
        if (material && !material->Texture1 && LowerAscii(GetFileNamePart(node->getName())) == model)
            material->Texture1 = LoadTextureFile(s.engine->Driver(), picture);
    }
    return true;
}

bool RunLoadPersonFigure(SceneSession& s, const std::string& textValue)
{
    // The result is true whatever the command did, so the common frame is drawn even when no
    // figure could be loaded.
    PersonFigureCommand(s, textValue);
    return true;
}

bool RunStructurePicture(SceneSession& s, const std::string& textValue)
{
    StructurePictureCommand(s, textValue);
    return true;
}

// The selection's materials kept in, or restored from, its file in "tempmat".
template <bool keep>
bool RunKeepMaterials(SceneSession& s)
{
    // With no listed node selected nothing is kept or restored, yet the frame is still drawn.
    if (!Listed(s.document.nodeList, s.selection.node))
        return true;
    const std::string folder = platform::fs::GetProgramFolder() + "\\tempmat";
    // The handle text of the node is the file's key. Keep and restore meet only while the node has
    // the same handle, and a second keep of that node writes to the same file.
    const std::string file = folder + "\\" + s.HandleText(s.selection.node) + ".qvm";
    if (keep) {
        // The folder is not shipped: the first keep makes it.
        if (platform::fs::CreateFolder(folder))
            static_cast<void>(WriteMaterialFile(s.selection.node, file));
    } else {
        LoadMaterialFile(s.selection.node, file, ModelMaterialServices(s.engine));
    }
    return true;
}

bool RunSwitchMaterialTypes(SceneSession& s, const std::string& textValue)
{
    // Only the exact text "1" switches on; any other text, the empty one included, switches off.
    const bool on = textValue == "1";
    s.SwitchMaterialTypes(on);
    s.document.sceneMode = on ? 8 : 1;
    // Switching on also stops the moving of objects. Switching off does not set the flag back
    // here.
    if (on)
        MoveObjectsEnabled = 0;
    return true;
}

// Scene command 5004: a catalogue material on the node and slot under the cursor; false
// when the command drew its own frame or none.
bool DropMaterialCommand(SceneSession& s, const std::string& textValue)
{
    s.window->FocusEngineWindow();
    // The pick fills in the slot under the cursor along with the node. A miss, or a hit on
    // something outside the node list, ends the command with only a frame.
    irr::u32 slot = 0;
    irr::scene::ISceneNode* node = s.window->PickNodeAtCursor(s.window->CursorInView(), &slot);
    if (!node || !Listed(s.document.nodeList, node))
        return true;
    // The text has parts divided by "!". A single part is the path of a picture file; with more
    // parts, the second is the material's record and the third is either a size or the name of the
    // objects the material is meant for.
    const TextList parts = SplitByDelimiter(textValue, "!");
    if (parts.size() == 1) {
        quvavr::SMaterial* material = MaterialSlot(node, slot);
        // A plain picture goes straight into the slot, without the checks on object kind below. A
        // ".tga" file also makes the slot transparent, while other pictures leave its type alone.
        if (material && s.engine && platform::fs::Exists(parts[0])) {
            material->Texture1 = LoadTextureFile(s.engine->Driver(), parts[0]);
            if (LowerAscii(GetFileExtension(parts[0])) == ".tga")
                material->MaterialType = quvavr::EMT_TRANSPARENT_TEXTURE;
            // The frame is drawn here, and the false below keeps the common frame from drawing it
            // a second time.
            s.window->RenderFrame();
        }
        return false;
    }
    // A third part with "width=" or "height=" is a size and restricts nothing. Otherwise the
    // node's name has to begin with it, in the same letter case: "Door" accepts a node named
    // "Door12" and refuses "Wall3" with a notice.
    if (parts.size() >= 3 && !Contains(parts[2], "width=") && !Contains(parts[2], "height=")
        && !StartsWith(node->getName(), parts[2])) {
        TextureNotice("当前材料仅用于" + parts[2]);
        return false;
    }
    // Ceiling materials and ceiling modules go only with each other. The two checks below refuse
    // both mixed pairs, so past them neither the node nor the material belongs to a ceiling.
    const bool ceilingMaterial = GetRecordValue("ObjType", parts[1]) == "VombObj";
    const int kind = quvavr::GetNodeKind(node);
    if (kind == NodeKindCeilingModule) {
        // A ceiling module is replaced by the product of the record, not given a new picture in
        // its slot.
        if (ceilingMaterial)
            ReplaceProductIn3D(s, node, parts[1], true);
        else
            TextureNotice("非吊顶专用材料不能用于吊顶物体。");
        return true;
    }
    if (ceilingMaterial) {
        TextureNotice("吊顶专用材料不能用于非吊顶物体。");
        return true;
    }
    ApplyWebMaterial(s, *node, static_cast<int>(slot), textValue);
    if (kind == NodeKindWall) {
        // One wall of the plan can consist of several pieces. Those with the same plan name and
        // the same rotation get the material too, in slot 0 whichever slot was hit. Without the
        // test for an empty name, all unnamed pieces would count as one wall.
        const std::string planName = quvavr::GetNodeText(node, "Qv2dName");
        if (!planName.empty()) {
            for (irr::scene::ISceneNode* other : s.document.structureList) {
                if (other != node && quvavr::GetNodeText(other, "Qv2dName") == planName
                    && other->getRotation() == node->getRotation())
                    ApplyWebMaterial(s, *other, 0, textValue);
            }
        }
    } else if (kind == NodeKindSkirting) {
        // A skirting piece passes the material on to the other members of its group, in the slot
        // that was hit. Members lacking that slot are passed over, and a negative index means the
        // piece is in no group.
        const int group = FindNodeGroupIndex(s.document.nodeGroupList, node);
        if (group >= 0) {
            for (irr::scene::ISceneNode* member : s.document.nodeGroupList[static_cast<std::size_t>(group)]->nodes) {
                if (member != node && MaterialSlot(member, slot))
                    ApplyWebMaterial(s, *member, static_cast<int>(slot), textValue);
            }
        }
    }
    return true;
}

// Scene command 5057: the person figure of the model file, in place of the old one.
void PersonFigureCommand(SceneSession& s, const std::string& path)
{
    // The path is stored before the checks, so it is remembered even when no figure can be placed
    // now.
    PersonFigureFile = path;
    irr::scene::ICameraSceneNode* camera = s.engine ? s.engine->Scene().getActiveCamera() : nullptr;
    if (s.document.nodeList.empty() || !platform::fs::Exists(path) || !camera)
        return;
    // A first figure stands below the camera's target at height 0: a target of (120, 90, 300)
    // gives (120, 0, 300). A figure that is already there hands its position and rotation on
    // instead.
    const irr::core::vector3df target = camera->getTarget();
    irr::core::vector3df position(target.X, 0, target.Z);
    irr::core::vector3df rotation(0, 0, 0);
    if (irr::scene::ISceneNode* old = s.document.personFigure) {
        position = old->getPosition();
        rotation = old->getRotation();
        // Forgotten before the new one loads, so that nothing is left pointing at the old one.
        s.document.personFigure = nullptr;
        old->remove();
    }
    // The old figure is gone by now. If the load fails, the scene is left without a figure and
    // personFigure stays null.
    irr::scene::ISceneNode* figure = s.LoadModelNode(path);
    if (!figure)
        return;
    s.document.personFigure = figure;
    // The new figure is left unselected, so that commands working on the selection do not act on
    // it.
    s.selection.node = nullptr;
    quvavr::SetNodeSelected(figure, 0);
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(figure))
        material.Lighting = false;
    figure->setPosition(position);
    figure->setRotation(rotation);
    // The figure is loaded and placed even while the view option hides persons; only its
    // visibility follows the option.
    figure->setVisible(s.viewOptions.personVisible != 0);
}

// Scene command 5083: the background sky box picture, or slot 0's picture of a room piece.
void StructurePictureCommand(SceneSession& s, const std::string& textValue)
{
    const std::string partsFile = GetRecordValue("partsfile", textValue);
    const std::string picture = ResolveTextureFile(partsFile);
    if (picture.empty() || !s.engine)
        return;
    // The name "backimage" means the background; any other name leads to a search for a room piece
    // by "NodeID".
    if (GetRecordValue("name", textValue) == "backimage") {
        irr::video::ITexture* texture = LoadTextureFile(s.engine->Driver(), picture);
        // The texture is checked before the old sky box is touched, so a picture that cannot be
        // loaded leaves the background as it was.
        if (!texture)
            return;
        s.document.backdropTexture = texture;
        // The old box has to be removed before the pointer is overwritten, or it would stay in the
        // scene beside the new one. The new box shows the same picture on all six sides.
        if (s.document.skyBox)
            s.document.skyBox->remove();
        s.document.skyBox =
            s.engine->Scene().addSkyBoxSceneNode(texture, texture, texture, texture, texture, texture, nullptr, -1);
        return;
    }
    const std::string nodeId = GetRecordValue("NodeID", textValue);
    // A record of the loaded scene text names its node by the identity saved with it.
    if (const auto saved = s.document.savedNodeHandles.find(platform::text::ParseInt(nodeId));
        !nodeId.empty() && saved != s.document.savedNodeHandles.end()) {
        // The saved identity is translated into the node's present handle. If that handle leads to
        // no listed structure piece, the search goes on below with the plain node number.
        irr::scene::ISceneNode* node = s.engine->Extras().Nodes().FindByIdNoOops({saved->second});
        if (node && Listed(s.document.structureList, node)) {
            if (quvavr::SMaterial* material = MaterialSlot(node, 0))
                material->Texture1 = LoadTextureFile(s.engine->Driver(), partsFile);
            return;
        }
    }
    // Node numbers are compared as text and the search ends at the first match. An empty "NodeID"
    // matches nothing, since a number's text is never empty.
    for (irr::scene::ISceneNode* node : s.document.structureList) {
        if (IntToText(node->getID()) == nodeId) {
            if (quvavr::SMaterial* material = MaterialSlot(node, 0))
                material->Texture1 = LoadTextureFile(s.engine->Driver(), partsFile);
            return;
        }
    }
}

}  // namespace

std::span<const SessionCommandRow> MaterialCommandRows()
{
    // The rows are static because the returned span only points at them; a local array would be
    // gone once the function returns. Keep and restore are the two forms of one template.
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandMaterial, MaySkipFrame<RunMaterial>, CommandEnd::Frame},
        {protocol::CommandDropMaterial, MaySkipFrame<RunDropMaterial>, CommandEnd::Frame},
        {protocol::CommandSaveModelMaterials, MaySkipFrame<RunSaveModelMaterials>, CommandEnd::Frame},
        {protocol::CommandEmptySlotTexture, MaySkipFrame<RunEmptySlotTexture>, CommandEnd::Frame},
        {protocol::CommandLoadPersonFigure, MaySkipFrame<RunLoadPersonFigure>, CommandEnd::Frame},
        {protocol::CommandStructurePicture, MaySkipFrame<RunStructurePicture>, CommandEnd::Frame},
        {protocol::CommandKeepMaterials, MaySkipFrame<RunKeepMaterials<true>>, CommandEnd::Frame},
        {protocol::CommandRestoreMaterials, MaySkipFrame<RunKeepMaterials<false>>, CommandEnd::Frame},
        {protocol::CommandSwitchMaterialTypes, MaySkipFrame<RunSwitchMaterialTypes>, CommandEnd::Frame},
        {protocol::CommandMaterialEditor, MaySkipFrame<RunMaterialEditor>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
