// The scene commands of the cabinet side (compositions on walls, doors, wardrobes, a
// composition's parameters, curtains and door materials), over the scene session.
#include "lib3d/commands/cabinet/SceneCabinetCommands.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/CabinetMaterials.h"
#include "lib3d/cabinet/realise/CompositionParams.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/cabinet/realise/WardrobeTemplates.h"
#include "lib3d/commands/cabinet/DoorDrop.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/session/ModuleFolder.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/HostProtocol.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <cstdint>

namespace lib3d {

namespace {

// Scene command 5141: the host is asked to place the composition template of the text on the
// wall under the cursor, with the free run of the wall around the hit point (mm).
void ComposeOnWallCommand(SceneSession& s, std::string_view text)
{
    s.window->FocusEngineWindow();
    irr::core::vector3df point;
    irr::scene::ISceneNode* wall = s.engine ? s.window->PickNodeAtCursor(s.window->CursorInView(), nullptr, &point) : nullptr;
    if (!wall || quvavr::GetNodeKind(wall) != NodeKindWall) {
        static_cast<void>(platform::ui::MessageBox("未找到附着墙体。", "软件提示", platform::ui::Buttons::Ok,
                                                   platform::ui::Icon::Information));
        return;
    }
    namespace number = platform::text;
    CabinetRealiser& realiser = s.cabinet.Realiser();
    double start = 0.0;
    const double width = MeasureWallSpan(realiser, *wall, point, start);
    double height = GetNodeSize(*wall).Z;
    if (irr::scene::ISceneNode* floor = s.FindFloorUnderNode(*wall))
        height = protocol::SceneToMm(GetCeilingHeightOverFloor(realiser, *floor) - wall->getPosition().Y);
    s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ComposeGroup, "WallNodeID", s.HandleText(wall)) + "&xpos=" + number::FormatG(point.X)
                      + "&ypos=" + number::FormatG(point.Y) + "&zpos=" + number::FormatG(point.Z)
                      + "&width=" + number::FormatG(width) + "&height=" + number::FormatG(height)
                      + "&start=" + number::FormatG(start) + "&XmlFile=" + std::string(text));
}

// Scene command 5142: the door template of the text onto the cabinet under the cursor, which
// must stand in a listed composition.
bool DoorCommand(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return false;
    irr::core::vector3df point;
    irr::scene::ISceneNode* node = s.window->PickNodeAtCursor(s.window->CursorInView(), nullptr, &point);
    CGuiGroup* group = node ? s.cabinet.Realiser().FindCabinetGroupOfNode(node) : nullptr;
    if (!group) {
        static_cast<void>(platform::ui::MessageBox("请拖到衣柜的柜体或柜门上。", "提示"));
        return false;
    }
    // A door's leaf stands in its door: the door is what the drop lands on. A middle board
    // stays itself, to be refused by name.
    while (group->GoodsType != "中竖板" && group->parent && group->parent->parent)
        group = group->parent;
    return PlaceDoor(s.cabinet.Realiser(), *group, UnderProgramFolder(ModuleFolder, text), point);
}

// Scene command 5143: a whole wardrobe from its template against the wall the text names.
bool WardrobeCommand(SceneSession& s, std::string_view text)
{
    return s.engine && CreateWardrobeFromTemplate(s.cabinet.Realiser(), text, ModuleFolder);
}

// Scene command 5145: a catalogue material on one leaf of a door.
bool DoorPanelMaterialCommand(SceneSession& s, std::string_view text)
{
    return SetDoorPanelMaterial(s.cabinet.Realiser(), text);
}

// Scene command 5144: the composition of the cabinet whose node `NodeID` names takes the
// property panel's parameters, then the base material and the move type the text gives;
// refused, nothing changed, when a size it gives lies outside its template's range.
bool CompositionParamsCommand(SceneSession& s, std::string_view text)
{
    const std::string handle = GetRecordValue("NodeID", text);
    const int id = platform::text::ParseInt(handle);
    if (id <= 0 || !s.engine)
        return false;
    irr::scene::ISceneNode* node = s.engine->Extras().Nodes().FindByIdNoOops({static_cast<std::uint32_t>(id)});
    CGuiGroup* group = node ? s.cabinet.Realiser().FindCabinetGroupOfNode(node) : nullptr;
    // A drawer or shelf stands in a body: the composition is the root of its tree.
    while (group && group->parent && group->parent->parent)
        group = group->parent;
    auto* composition = group ? dynamic_cast<CComposeGroup*>(group->parent) : nullptr;
    if (!composition)
        return false;
    if (!UpdateCompositionFromParams(s.cabinet.Realiser(), *composition, text))
        return false;
    if (const std::string baseMat = GetRecordValue("BaseMat", text); !baseMat.empty())
        composition->SetBaseMat(baseMat, GetRecordValue("BaseName", text));
    if (const std::string moveType = GetRecordValue("MoveType", text); !moveType.empty())
        composition->MoveType = platform::text::ParseInt(moveType);
    return true;
}

}  // namespace

std::span<const SessionCommandRow> SceneCabinetCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandComposeOnWall, Runs<ComposeOnWallCommand>, CommandEnd::Frame},
        {protocol::CommandCabinetDoors, MayRefuse<DoorCommand>, CommandEnd::Frame},
        {protocol::CommandWardrobe, MayRefuse<WardrobeCommand>, CommandEnd::Frame},
        {protocol::CommandDoorPanelMaterial, MayRefuse<DoorPanelMaterialCommand>, CommandEnd::Frame},
        {protocol::CommandCompositionParams, MayRefuse<CompositionParamsCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
