// The host's material requests on cabinet parts: a catalogue material on one door leaf or on a
// part, and one grey level over every cabinet board of the room.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// The listed scene node whose id a host text gives in `key` (a registry id, never an address);
// null for an empty, unknown or unlisted id.
[[nodiscard]] irr::scene::ISceneNode* FindListedNodeOfText(CabinetRealiser& realiser, std::string_view text,
                                                           std::string_view key = "NodeID");

// `SetDoorPanelMaterial`: the material of the record ("MatFile", "MatWidth", "MatHeight" read
// as integers, the optional "FanSheXiShu", "PingHuaDu", "AoTuDu", "TouMingDu", and
// "PSTypeName", "PartsName" always) on leaf "PanelID" of the sliding or hinged door that the
// node "NodeID" belongs to. False, nothing changed, for an unknown node, a node of no door, no
// file or a leaf index off the door's leaves. The caller draws the frame.
[[nodiscard]] bool SetDoorPanelMaterial(CabinetRealiser& realiser, std::string_view text);

// `SetPartMaterialFromText`: the part's material with the picture `file`, its tile `width` by
// `height` mm and the record's optional numbers and texts, kept in the part and put on its
// node. No frame is drawn.
void SetPartMaterialFromText(CabinetRealiser& realiser, CCabinetPart& part, std::string_view file, double width,
                             double height, std::string_view text);

// `SetCabinetNodeBrightness`: the ambient colour of every material of every board node (kind
// 18) of every listed composition becomes the opaque grey of `level` (0 to 255, clamped).
// Other nodes keep theirs. No frame is drawn.
void SetCabinetNodeBrightness(CabinetRealiser& realiser, int level);

}  // namespace lib3d
