// The cabinet model's run-wide state: the installed scene, the ids that texts give parts
// and groups, the door frame sets, the accessory plan, the production settings and the
// drawer rails.
#pragma once

#include "lib3d/cabinet/model/Accessories.h"
#include "lib3d/cabinet/model/DoorFrameSet.h"
#include "lib3d/cabinet/model/DrawerRails.h"
#include "lib3d/cabinet/model/ProductionSettings.h"
#include "lib3d/cabinet/model/production/HoleRecord.h"
#include "quvavr/Handles.h"

#include <string>

namespace lib3d {

class CabinetScene;
class CCabinetPart;

struct CabinetPartTag;
// `NodeID`, `GuiNode`, `handle` in texts: a registry id, never an address.
using NodeID = quvavr::Handle<CabinetPartTag>;

struct CabinetModelState {
    CabinetScene* scene = nullptr;  // not owned; none: the model runs without a scene
    quvavr::HandleRegistry<CCabinetPart, CabinetPartTag> partHandles;
    DoorFrameSetLists frameSets;  // loaded on a door's first need
    std::vector<AccessoryEntry> accessories;  // loaded at device creation
    ProductionSettings production;            // loaded by each production command
    HoleKindTable holeKinds = DefaultHoleKinds();  // sizes the settings file may change
    DrawerRailCatalogue drawerRails;          // filled on a drawer's first need
};

[[nodiscard]] CabinetModelState& ModelState();

// The scene installed, or null.
[[nodiscard]] inline CabinetScene* InstalledScene()
{
    return ModelState().scene;
}

// The part's id, given out on first use; a destroyed part's id names nothing.
[[nodiscard]] NodeID PartNodeID(CCabinetPart& part);
// The same id as the decimal text that files and host texts carry. The part does not change.
[[nodiscard]] std::string PartNodeIDText(const CCabinetPart& part);
// The part an id read from a text names, or null.
[[nodiscard]] CCabinetPart* FindPartByNodeID(NodeID id);

}  // namespace lib3d
