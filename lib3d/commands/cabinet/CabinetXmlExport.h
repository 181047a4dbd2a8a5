// The cabinets of one wall or one room written as an XML file for production and ordering.
#pragma once

#include "lib3d/commands/cabinet/CabinetCommandContext.h"

#include <ISceneNode.h>

#include <string_view>
#include <vector>

namespace lib3d {

class CComposeGroup;

// `CollectCabinetsInRoom`: the listed compositions whose centre stands on the floor, in list
// order; with a name, only those of that kind.
[[nodiscard]] std::vector<CComposeGroup*> CollectCabinetsInRoom(CabinetCommandContext& c,
                                                                const irr::scene::ISceneNode* floor,
                                                                std::string_view name);

// `ExportWallCabinetsXml`: the compositions at the wall written in the wall's frame (x along
// the wall from its start, y 0, z above the wall's base, mm) and given their plan positions
// back, also when the file could not be written. A wall without cabinets says "墙面没有柜体。";
// an empty path asks for one. False when nothing was written.
bool ExportWallCabinetsXml(CabinetCommandContext& c, irr::scene::ISceneNode* wall, std::string_view path);

// `ExportRoomCabinetsXml`: the room's compositions (`name` as CollectCabinetsInRoom), also none,
// with the floor's record. An empty path asks for one. False when nothing was written.
bool ExportRoomCabinetsXml(CabinetCommandContext& c, irr::scene::ISceneNode* floor, std::string_view path,
                           std::string_view name);

}  // namespace lib3d
