// The look-up of a cabinet command's row over the concerns' tables.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

namespace lib3d {

// Gathers the concerns' row tables into one list and finds a command's row in it by id. The list
// is built on the first call and kept for the program's life, so later look-ups call none of the
// row functions again.
std::span<const std::span<const CabinetCommandRow>> CabinetCommandTables()
{
    // Static because the returned span only points at this array; a plain local would leave it
    // dangling.
    static const std::span<const CabinetCommandRow> tables[] = {
        CabinetSceneFileRows(),
        CompositionCommandRows(),
        VariableCommandRows(),
        BayCommandRows(),
        DoorCommandRows(),
        ParameterCommandRows(),
        PanellingCommandRows(),
        TrimCommandRows(),
        CabinetViewCommandRows(),
        NodeMaterialCommandRows(),
        SceneNodeCommandRows(),
        FunctionPartCommandRows(),
        CabinetLibraryRows(),
        CabinetProductionRows(),
        GroupParameterCommandRows(),
        CabinetReportCommandRows(),
        DropCommandRows(),
        RoomCommandRows(),
        LoftCommandRows(),
        DrawerCurtainCommandRows(),
        PartEditCommandRows(),
    };
    return tables;
}

const CabinetCommandRow* FindCabinetCommandRow(int id)
{
    // Both bounds belong to the range; an id outside it returns before the tables are touched.
    if (id < protocol::CommandFirstCabinet || id > protocol::CommandLastCabinet)
        return nullptr;
    return FindCommandRow(CabinetCommandTables(), id);
}

}  // namespace lib3d
