// The scene controller: the scene commands of the cabinet side (compositions on walls, doors,
// wardrobes, curtains and door materials).
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

#include "lib3d/cabinet/realise/CabinetMaterials.h"
#include "lib3d/cabinet/realise/DoorPlacement.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/cabinet/realise/WardrobeTemplates.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

// Scene command 5141: the host is asked to place the composition template of the text on the
// wall under the cursor, with the free run of the wall around the hit point (mm).
void ComposeOnWallCommand(CSceneController& c, std::string_view text)
{
    c.FocusEngineWindow();
    irr::core::vector3df point;
    irr::scene::ISceneNode* wall = c.Engine() ? c.PickNodeAtCursor(c.cursorInView, nullptr, &point) : nullptr;
    if (!wall || quvavr::GetNodeKind(wall) != NodeKindWall) {
        static_cast<void>(platform::ui::MessageBox("未找到附着墙体。", "软件提示", platform::ui::Buttons::Ok,
                                                   platform::ui::Icon::Information));
        return;
    }
    namespace number = platform::text;
    CabinetRealiser& realiser = c.cabinet.Realiser();
    double start = 0.0;
    const double width = MeasureWallSpan(realiser, *wall, point, start);
    double height = GetNodeSize(*wall).Z;
    if (irr::scene::ISceneNode* floor = c.FindFloorUnderNode(*wall))
        height = (GetCeilingHeightOverFloor(realiser, *floor) - wall->getPosition().Y) * 100.0;
    c.PostHostCommand(HostEventText(HostEvent::ComposeGroup, "WallNodeID", c.HandleText(wall)) + "&xpos=" + number::FormatG(point.X)
                      + "&ypos=" + number::FormatG(point.Y) + "&zpos=" + number::FormatG(point.Z)
                      + "&width=" + number::FormatG(width) + "&height=" + number::FormatG(height)
                      + "&start=" + number::FormatG(start) + "&XmlFile=" + std::string(text));
}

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
        {CommandComposeOnWall, Runs<ComposeOnWallCommand>, CommandEnd::Frame},
        {CommandCabinetDoors, MayRefuse<DoorCommand>, CommandEnd::Frame},
        {CommandWardrobe, MayRefuse<WardrobeCommand>, CommandEnd::Frame},
        {CommandDoorPanelMaterial, MayRefuse<DoorPanelMaterialCommand>, CommandEnd::Frame},
        {CommandCurtain, MayRefuse<CurtainCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
