// The product and material list report: which catalogue products and materials the scene holds.
#pragma once

#include <ISceneNode.h>

#include <string>

namespace lib3d {

class CSceneController;

// `ReportYshInfo`: "command=AllYshInfo&Products=..&Materials=..&OldMats=..&OldParts=..". A node
// whose Info says SubType "0" adds its PartsID to Products and its material ids to Materials;
// else a node with a catalogue material (HasMaterialPartsNumber) adds its base name to OldParts
// and its material ids to OldMats. Material ids: each slot's product record PartsID, slots
// joined by ";". Entries are joined by ","; an empty entry on an empty list adds nothing.
[[nodiscard]] std::string ReportYshInfo(const CSceneController& controller);

// `HasMaterialPartsNumber`: some material slot's product record has a PartsNumber.
[[nodiscard]] bool HasMaterialPartsNumber(const irr::scene::ISceneNode* node);

}  // namespace lib3d
