// The product and material list report: which catalogue products and materials the scene holds.
#pragma once

#include "lib3d/scene/reports/PartsCountReport.h"

#include <ISceneNode.h>

#include <string>
#include <vector>

namespace lib3d {

struct SceneSession;

// `ReportYshInfo`: "command=AllYshInfo&Products=..&Materials=..&OldMats=..&OldParts=..". A node
// whose Info says SubType "0" adds its PartsID to Products and its material ids to Materials;
// else a node with a catalogue material (HasMaterialPartsNumber) adds its base name to OldParts
// and its material ids to OldMats. Material ids: each slot's product record PartsID, slots
// joined by ";". Entries are joined by ","; an empty entry on an empty list adds nothing.
[[nodiscard]] std::string ReportYshInfo(const SceneSession& s);

// `HasMaterialPartsNumber`: some material slot's product record has a PartsNumber.
[[nodiscard]] bool HasMaterialPartsNumber(const irr::scene::ISceneNode* node);

// The cabinet compositions as lines of the host's product report, one each: name, type
// "整体衣柜", size (width*depth*height, mm), the price of its bill of materials and, when the
// library has one, the picture of what is built (`PicPath`, below the program folder): the
// composition itself drawn in its own finish, its front as the scene's light shows it, written
// into "\report\"; where the window can draw none, the template's picture while the doors are
// those the template lays, else that of a front of the doors' kind and count, and none while its
// boards show a picture or colour the template does not give them (those pictures show the
// template's finish).
[[nodiscard]] std::vector<ReportLine> CompositionReportLines(SceneSession& s);

}  // namespace lib3d
