// The scene controller: the scene commands of the cabinet side (doors, wardrobes, curtains and
// door materials), and what they answer while a scene holds no cabinet to work on.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

#include "lib3d/cabinet/realise/CabinetMaterials.h"
#include "lib3d/cabinet/realise/WardrobeTemplates.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/records/RecordText.h"

namespace lib3d {

namespace {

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
    };
    return rows;
}

}  // namespace lib3d
