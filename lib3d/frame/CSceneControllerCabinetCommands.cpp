// The scene controller: the scene commands of the cabinet side (doors, wardrobes, curtains and
// door materials).
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

#include "lib3d/cabinet/realise/CabinetMaterials.h"
#include "lib3d/cabinet/realise/DoorPlacement.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/cabinet/realise/WardrobeTemplates.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/records/RecordText.h"

namespace lib3d {

namespace {

// Scene command 5142: the door template of the text onto the cabinet under the cursor, which
// must stand in a listed composition.
bool DoorCommand(CSceneController& c, std::string_view text)
{
    if (!c.Engine())
        return false;
    irr::core::vector3df point;
    irr::scene::ISceneNode* node = c.PickNodeAtCursor(c.cursorInView, nullptr, &point);
    CGuiGroup* group = node ? c.cabinet.Realiser().FindCabinetGroupOfNode(node) : nullptr;
    return group && PlaceDoor(c.cabinet.Realiser(), *group, ProgramPath(ModuleFolder, text), point);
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
        {CommandCabinetDoors, MayRefuse<DoorCommand>, CommandEnd::Frame},
        {CommandWardrobe, MayRefuse<WardrobeCommand>, CommandEnd::Frame},
        {CommandDoorPanelMaterial, MayRefuse<DoorPanelMaterialCommand>, CommandEnd::Frame},
        {CommandCurtain, MayRefuse<CurtainCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
