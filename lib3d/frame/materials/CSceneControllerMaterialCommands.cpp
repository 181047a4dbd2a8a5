// The scene controller: textures and material files on scene nodes: the picture from the maps
// folder, a catalogue material dropped under the cursor, material files beside a model and in
// the temporary folder, pictures for empty slots, the background picture and the person figure.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/commands/ModelLoading.h"
#include "lib3d/frame/ActiveWindow.h"
#include "lib3d/frame/materials/MaterialSlots.h"
#include "lib3d/formats/QvmMaterialFile.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/ModelFileLookup.h"
#include "lib3d/scene/models/NodeGroups.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>

namespace lib3d {

namespace {

namespace ui = platform::ui;
namespace text = platform::text;

// The owner is 0 unless the caller passes one: TextureCommand passes the active window,
// DropMaterialCommand's refusals pass none.
void TextureNotice(std::string_view message, ui::WindowHandle owner = 0)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information, owner));
}

// The picture chosen in the maps folder, or "" when cancelled.
std::string PickMapsPicture()
{
    ui::OpenDialog dialog;
    // The preset name is a search pattern and not a file, so it must not reach the caller:
    // FileName is returned only after Execute reported a choice.
    dialog.FileName = platform::fs::GetProgramFolder() + "\\maps\\*.jpg";
    dialog.Filter = "贴图文件 (*.jpg)|*.jpg|所有文件(*.*)|*.*";
    return dialog.Execute(ActiveWindowHandle()) ? dialog.FileName : std::string();
}

bool StartsWith(std::string_view text, std::string_view head)
{
    // substr stops at the text's end, so a text shorter than the head compares unequal ("ab"
    // against "abc") instead of reading past it. An empty head matches every text.
    return text.substr(0, head.size()) == head;
}

}  // namespace

// Runs one texture command. Ids without a case here return true and change nothing; a dropped
// material hands back DropMaterialCommand's own result.
bool CSceneController::TextureCommand(int id, std::string_view textIn)
{
    const std::string textValue(textIn);
    switch (id) {
    case CommandMaterial: {
        std::vector<irr::scene::ISceneNode*> targets;
        // A listed single selection wins over the group. The group counts only from two nodes up,
        // so one entry in selectedNodes without a selection still ends in the notice.
        if (Listed(document.nodeList, selection))
            targets = {selection};
        else if (document.selectedNodes.size() > 1)
            targets = document.selectedNodes;
        if (targets.empty()) {
            TextureNotice("请先用右键或名称选择功能选择操作对象。", ActiveWindowHandle());
        } else if (const std::string picture = PickMapsPicture(); !picture.empty()) {
            // The picture is asked for once and then set on each target, so a group never opens
            // the dialog twice.
            for (irr::scene::ISceneNode* node : targets) {
                SetNodeTexture(node, picture);
                // A structure node loses its Info text with the new picture. ReportYshInfo then no
                // longer finds SubType "0" there and lists the node, if at all, by its material
                // records.
                if (Listed(document.structureList, node))
                    quvavr::SetNodeText(node, "Info", "");
            }
        }
        // Also reached after the notice or a cancelled dialog, so the keyboard goes back to the
        // view in each case.
        FocusEngineWindow();
        return true;
    }
    case CommandDropMaterial:
        return DropMaterialCommand(textValue);
    case CommandSaveModelMaterials: {
        if (!IsListedModel(selection))
            return false;
        const std::string model = LowerAscii(selection->getName());
        std::string folder = GetFolderPart(model);
        // The model's own folder comes first. The scene's resource folder stands in only when that
        // one does not exist and a resource folder is set.
        if (!platform::fs::Exists(folder) && !SceneResourceFolder.empty())
            folder = GetFolderPart(SceneResourceFolder) + "\\" + GetFileBaseName(SceneResourceFolder);
        // The file is named after the model: "d:\models\chair.3ds" gives "d:\models\chair.qvm".
        // The name was lower-cased above, so the path is in small letters too.
        const std::string file = folder + "\\" + GetFileBaseName(model) + ".qvm";
        if (WriteMaterialFile(selection, file))
            TextureNotice(file + "保存成功。", ActiveWindowHandle());
        FocusEngineWindow();
        return true;
    }
    case CommandEmptySlotTexture: {
        const std::string picture = ResolveTextureFile(GetRecordValue("mapfile", textValue));
        if (picture.empty() || !engine)
            return false;
        const std::string model = LowerAscii(GetRecordValue("modelfile", textValue));
        const int slot = text::ParseInt(GetRecordValue("matn", textValue));
        // The picture goes to every listed node showing this model, not only to the selection. The
        // node's name is cut to its file part while modelfile is compared as it came, so modelfile
        // must carry no folder.
        for (irr::scene::ISceneNode* node : document.nodeList) {
            quvavr::SMaterial* material = MaterialSlot(node, slot);
            // Only a slot without a texture is filled; a picture that is already there stays.
            if (material && !material->Texture1 && LowerAscii(GetFileNamePart(node->getName())) == model)
                material->Texture1 = LoadTextureFile(engine->Driver(), picture);
        }
        RenderFrame();
        return true;
    }
    case CommandLoadPersonFigure:
        PersonFigureCommand(textValue);
        return true;
    case CommandStructurePicture:
        StructurePictureCommand(textValue);
        return true;
    case CommandMaterialText:
        // An empty text or an unlisted selection is passed over, and the command still returns
        // true.
        if (!textValue.empty() && Listed(document.nodeList, selection))
            LoadMeshTextures(selection, textValue, ModelMaterialServices(engine.get()));
        return true;
    case CommandKeepMaterials:
    case CommandRestoreMaterials: {
        if (!Listed(document.nodeList, selection))
            return true;
        const std::string folder = platform::fs::GetProgramFolder() + "\\tempmat";
        // Keep and restore build the same path from the selected node's handle, so a restore reads
        // what was kept for this very node. Changing the name in one branch alone would break the
        // pair.
        const std::string file = folder + "\\" + HandleText(selection) + ".qvm";
        if (id == CommandKeepMaterials) {
            // The folder is not shipped: the first keep makes it.
            if (platform::fs::CreateFolder(folder))
                static_cast<void>(WriteMaterialFile(selection, file));
        } else {
            LoadMaterialFile(selection, file, ModelMaterialServices(engine.get()));
        }
        return true;
    }
    case CommandSwitchMaterialTypes: {
        // Only the exact text "1" switches on; anything else, also an empty text, switches off.
        const bool on = textValue == "1";
        SwitchMaterialTypes(on);
        // Switching off sets mode 1 whatever the mode was before. In mode 8 RenderFrame leaves the
        // lamps of other floors burning.
        document.sceneMode = on ? 8 : 1;
        // Moving objects is disabled on the way in only; switching off does not enable it again.
        if (on)
            MoveObjectsEnabled = 0;
        return true;
    }
    default:
        return true;
    }
}

// Puts a dropped material on the node under the cursor. One part is a plain picture file for the
// slot that was hit; more parts, split at "!", are a catalogue material with its record in the
// second and an optional restriction in the third.
bool CSceneController::DropMaterialCommand(const std::string& textValue)
{
    FocusEngineWindow();
    irr::u32 slot = 0;
    irr::scene::ISceneNode* node = PickNodeAtCursor(cursorInView, &slot);
    // A drop beside the model, or on a node outside the list, ends without a notice.
    if (!node || !Listed(document.nodeList, node))
        return true;
    const TextList parts = SplitByDelimiter(textValue, "!");
    if (parts.size() == 1) {
        quvavr::SMaterial* material = MaterialSlot(node, slot);
        if (material && engine && platform::fs::Exists(parts[0])) {
            material->Texture1 = LoadTextureFile(engine->Driver(), parts[0]);
            // A .tga picture makes the slot transparent. Other extensions leave the material type
            // as it was.
            if (LowerAscii(GetFileExtension(parts[0])) == ".tga")
                material->MaterialType = quvavr::EMT_TRANSPARENT_TEXTURE;
            RenderFrame();
        }
        return false;
    }
    // A third part without "width=" or "height=" is the start of the node names the material is
    // meant for: "door" passes for "door_01" and is refused for "table". Case matters, and an
    // empty part restricts nothing.
    if (parts.size() >= 3 && !Contains(parts[2], "width=") && !Contains(parts[2], "height=")
        && !StartsWith(node->getName(), parts[2])) {
        TextureNotice("当前材料仅用于" + parts[2]);
        return false;
    }
    const bool ceilingMaterial = GetRecordValue("ObjType", parts[1]) == "VombObj";
    const int kind = quvavr::GetNodeKind(node);
    // Ceiling materials and ceiling modules go only with each other. On a module the drop replaces
    // the whole product instead of painting the slot that was hit.
    if (kind == NodeKindCeilingModule) {
        if (ceilingMaterial)
            ReplaceProductIn3D(node, parts[1], true);
        else
            TextureNotice("非吊顶专用材料不能用于吊顶物体。");
        return true;
    }
    if (ceilingMaterial) {
        TextureNotice("吊顶专用材料不能用于非吊顶物体。");
        return true;
    }
    ApplyWebMaterial(*node, static_cast<int>(slot), textValue);
    if (kind == NodeKindWall) {
        const std::string planName = quvavr::GetNodeText(node, "Qv2dName");
        // Without this test, a wall with no plan name would match all structure nodes that have
        // none either.
        if (!planName.empty()) {
            for (irr::scene::ISceneNode* other : document.structureList) {
                // Pieces of one plan wall share its plan name, and equal rotation picks those
                // facing the same way. They get the material on slot 0, whichever slot was hit on
                // this one.
                if (other != node && quvavr::GetNodeText(other, "Qv2dName") == planName
                    && other->getRotation() == node->getRotation())
                    ApplyWebMaterial(*other, 0, textValue);
            }
        }
    } else if (kind == NodeKindSkirting) {
        // A negative index means the skirting is in no group, so it must be tested before the cast
        // to an unsigned index.
        const int group = FindNodeGroupIndex(document.nodeGroupList, node);
        if (group >= 0) {
            for (irr::scene::ISceneNode* member : document.nodeGroupList[static_cast<std::size_t>(group)]->nodes) {
                // Group members take the material on the same slot as the one hit; those without
                // that slot are left out.
                if (member != node && MaterialSlot(member, slot))
                    ApplyWebMaterial(*member, static_cast<int>(slot), textValue);
            }
        }
    }
    return true;
}

void CSceneController::PersonFigureCommand(const std::string& path)
{
    // Remembered before the checks, so the path is kept even when no figure can be loaded now.
    PersonFigureFile = path;
    irr::scene::ICameraSceneNode* camera = engine ? engine->Scene().getActiveCamera() : nullptr;
    if (document.nodeList.empty() || !platform::fs::Exists(path) || !camera)
        return;
    const irr::core::vector3df target = camera->getTarget();
    // A first figure stands at height 0 under the camera's target: a target of (120, 150, -40)
    // gives (120, 0, -40). A later one takes over the place and turn of the figure it replaces.
    irr::core::vector3df position(target.X, 0, target.Z);
    irr::core::vector3df rotation(0, 0, 0);
    if (irr::scene::ISceneNode* old = document.personFigure) {
        position = old->getPosition();
        rotation = old->getRotation();
        // Forgotten before the new one loads, so that nothing is left pointing at the old one.
        document.personFigure = nullptr;
        old->remove();
    }
    irr::scene::ISceneNode* figure = LoadModelNode(path);
    // After a failed load the scene has no person figure, since the old one is already removed.
    if (!figure)
        return;
    document.personFigure = figure;
    selection = nullptr;
    quvavr::SetNodeSelected(figure, 0);
    // Without lighting the figure looks the same whatever lamps the scene has.
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(figure))
        material.Lighting = false;
    figure->setPosition(position);
    figure->setRotation(rotation);
    figure->setVisible(viewOptions.personVisible != 0);
}

// Sets a picture named by a record, either as the scene's background or on the structure node with
// the given NodeID.
void CSceneController::StructurePictureCommand(const std::string& textValue)
{
    const std::string partsFile = GetRecordValue("partsfile", textValue);
    const std::string picture = ResolveTextureFile(partsFile);
    if (picture.empty() || !engine)
        return;
    if (GetRecordValue("name", textValue) == "backimage") {
        irr::video::ITexture* texture = LoadTextureFile(engine->Driver(), picture);
        // Tested before anything is replaced, so a picture that fails to load leaves the old
        // background and sky box in place.
        if (!texture)
            return;
        document.backdropTexture = texture;
        if (document.skyBox)
            document.skyBox->remove();
        // One picture serves all six faces of the box. RenderFrame hides the box in scene type 4
        // and draws the same texture flat instead.
        document.skyBox =
            engine->Scene().addSkyBoxSceneNode(texture, texture, texture, texture, texture, texture, nullptr, -1);
        return;
    }
    const std::string nodeId = GetRecordValue("NodeID", textValue);
    for (irr::scene::ISceneNode* node : document.structureList) {
        // Ids are compared as text, so "07" does not find node 7. The search ends at the first
        // match, even if that node has no slot 0.
        if (IntToText(node->getID()) == nodeId) {
            if (quvavr::SMaterial* material = MaterialSlot(node, 0))
                material->Texture1 = LoadTextureFile(engine->Driver(), partsFile);
            return;
        }
    }
}

}  // namespace lib3d
