// The scene controller: the cabinet commands, and what the cabinet side answers while a scene
// holds no cabinet to work on.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

#include "lib3d/cabinet/realise/CabinetMaterials.h"
#include "lib3d/cabinet/realise/WardrobeTemplates.h"
#include "lib3d/frame/ControllerWriteHost.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scenetext/SceneTextVariants.h"
#include "lib3d/scenetext/SceneTextWriter.h"

namespace lib3d {

namespace {

// Cabinet command 5156: two frames of its own, then the picture; no common frame.
void ViewPictureFileCommand(CSceneController& c, std::string_view path)
{
    c.SaveViewPicture(path);
}

// Cabinet command 5161: the template scene text of a record with "Qv3dFile", "RenderAll" and
// "CopyMat"; an empty text does nothing.
bool TemplateSceneTextCommand(CSceneController& c, std::string_view text)
{
    if (text.empty())
        return true;
    const SceneVariantRequest request = ReadSceneVariantRequest(text);
    return SaveSceneTemplateText(ControllerWriteHost(c).Scene(), request.path, request.allNodes, request.copyMode);
}

// Cabinet command 5166: the scene text at the path; an empty path does nothing.
bool CabinetSaveSceneCommand(CSceneController& c, std::string_view path)
{
    return path.empty() || SaveSceneText(ControllerWriteHost(c).Scene(), path);
}

// No cabinet in the scene: nothing to place doors, wardrobes or panels on.
bool NoCabinet(CSceneController&)
{
    return false;
}

// Scene command 5143: a whole wardrobe from its template against the wall the text names.
bool WardrobeCommand(CSceneController& c, std::string_view text)
{
    return c.Engine() && CreateWardrobeFromTemplate(c.cabinet.Realiser(), text, ModuleFolder);
}

// Scene command 5145: a catalogue material on one leaf of a door.
bool DoorPanelMaterialCommand(CSceneController& c, std::string_view text)
{
    return SetDoorPanelMaterial(c.cabinet.Realiser(), text);
}

// A curtain needs the node it hangs at.
bool CurtainCommand(CSceneController&, std::string_view text)
{
    return !GetRecordValue("NodeID", text).empty();
}

}  // namespace

std::span<const SceneCommandRow> CabinetCommandRows()
{
    static constexpr SceneCommandRow rows[] = {
        {CommandCabinetDoors, MayRefuse<NoCabinet>, CommandEnd::Frame},
        {CommandWardrobe, MayRefuse<WardrobeCommand>, CommandEnd::Frame},
        {CommandDoorPanelMaterial, MayRefuse<DoorPanelMaterialCommand>, CommandEnd::Frame},
        {CommandCurtain, MayRefuse<CurtainCommand>, CommandEnd::Frame},
        {CommandViewPictureFile, Runs<ViewPictureFileCommand>, CommandEnd::NoFrame},
        {CommandTemplateSceneText, MayFail<TemplateSceneTextCommand>, CommandEnd::Frame},
        {CommandCabinetSaveSceneText, MayFail<CabinetSaveSceneCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
