// The product quantity reports: how much of every catalogue product the scene holds, in the
// whole scene, per seller, in one room, and the wall products per room.
#pragma once

#include "lib3d/scene/SceneWrite.h"

#include <ISceneNode.h>

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// `ReportPartsCount`: "command=PartsCount&" and the bill with all its lists
// (protocol::WriteProductBill), one item per distinct PartsNumber (first appearance first) of
// the listed products whose SalesName contains the seller (any seller when empty); quantities
// summed, name, prepared Info (with "&BaseMat=" of material 0's product record) and size of the
// first. Empty when no product counts (there are no compositions yet). The products laid on a
// node's faces (the face material table) count before the node's own, each by its laid area.
[[nodiscard]] std::string ReportPartsCount(const SceneDocument& document, std::string_view seller);

// A line of the host's product report that no node's Info gives (a cabinet composition): its
// key, quantity, name, product record ("&"-joined, with PartsPrice) and size entry.
struct ReportLine {
    std::string key;
    float quantity = 1.0f;
    std::string name;
    std::string info;
    std::string size;
};

// `ReportPartsCountByRoom`: the same without BaseMat, followed by "&RoomSumArea=" (the floors'
// quantities) and "&RoomLength=" (the floors' "plength"); `lines` follow the nodes' products
// (those whose SalesName contains the seller). Empty when nothing counts; with
// `withCompositions` the user is then told "没有产品数据。".
[[nodiscard]] std::string ReportPartsCountByRoom(const SceneDocument& document, std::string_view seller,
                                                 bool withCompositions, const std::vector<ReportLine>& lines = {});

// `ReportPartsBySeller`: for each seller of the "!"-joined names with products, "sales=<seller>&"
// and the bill's numbers, counts and names, "!" after every record whose seller is not the last.
[[nodiscard]] std::string ReportPartsBySeller(const SceneDocument& document, std::string_view names);

// `ReportRoomSubParts`: "command=RoomSubParts&floorarea=" + the floor's quantity, then "&" and
// the bill without sizes of the products (kind 0 with a PartsNumber, PSTypeName equal to a
// non-empty filter) standing on the floor.
[[nodiscard]] std::string ReportRoomSubParts(const SceneWrite& scene, irr::scene::ISceneNode* floor,
                                             std::string_view typeFilter);

// `ReportWallProductsByRoom`: one bill per floor of nodeList, "!"-joined, without sizes and with
// the room's height in mm: the items by PartsID, counted by summed wall lengths in mm, of the
// structure walls standing on it whose PSTypeName contains the filter (any if empty).
[[nodiscard]] std::string ReportWallProductsByRoom(const SceneWrite& scene, std::string_view typeFilter);

// `NumberRoomsAndCabinets`: the room names of the floors of nodeList ("rname" of their surface
// records, "未命名房间" without one), joined by ",". Rooms are numbered for the cabinets in them;
// there are no cabinets yet, so nothing else changes.
[[nodiscard]] std::string NumberRoomsAndCabinets(const SceneDocument& document);

// `RoomCeilingHeight`: the lowest position height of the ceilings (kind 2 of nodeList) standing
// on the floor; without one the top of the floor's world box. Scene units.
[[nodiscard]] double RoomCeilingHeight(const SceneWrite& scene, irr::scene::ISceneNode* floor);

}  // namespace lib3d
