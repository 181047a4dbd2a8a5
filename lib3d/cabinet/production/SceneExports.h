// The files through which the designed furniture leaves the library: the cabinets of one wall
// or one room, the scene's sales file, its bill of materials with the order code, and the
// project file of rooms with their goods. Each is a GBK document in which every composition
// writes its own element.
#pragma once

#include "lib3d/scene/ObjectPlacement.h"

#include <string_view>
#include <vector>

namespace lib3d {

class CComposeGroup;
struct CabinetModelState;

// Every export returns true once its file is saved; false, nothing written, when it cannot be
// saved (a missing folder). No composition is ever left out of a file
// that was saved. The scene's compositions are those of the session's scene (none without one).
//
// The goods texts are the parts count's records: bills of products (protocol::ReadProductBill).

// WallCompose of the compositions at a wall, which the caller has put in the wall's frame;
// `wall` gives the name, length (SizeX) and height (SizeZ).
[[nodiscard]] bool ExportWallCompose(std::string_view path, const std::vector<CComposeGroup*>& compositions,
                                     const ObjectPlacement& wall);

// RoomCompose of the compositions of a room (`room`: floor name, size and origin). Each is
// written in the room's frame and stands where it stood afterwards.
[[nodiscard]] bool ExportRoomCompose(std::string_view path, const std::vector<CComposeGroup*>& compositions,
                                     const ObjectPlacement& room);

// SceneCompose: every composition of the scene with its room number, then the goods.
[[nodiscard]] bool ExportSceneCompose(const CabinetModelState& cabinets, std::string_view path, std::string_view goodsText, std::string_view roomList);

// SceneBOM: every composition of the scene numbered "001", "002", ... in scene order (the Id
// stays set, its boards' CNC codes carry it) with its bill of materials, then the goods.
[[nodiscard]] bool ExportSceneBom(const CabinetModelState& cabinets, std::string_view path, std::string_view goodsText, std::string_view roomList,
                                  std::string_view orderCode);

// Project: one Room per name of the comma-separated room list, holding its goods (the "!"
// separated bills of `roomGoodsText`, one per room, each with its wall height) and the
// product elements of the compositions whose room number is the room's.
[[nodiscard]] bool ExportProjectXml(const CabinetModelState& cabinets, std::string_view path, std::string_view roomGoodsText, std::string_view roomList,
                                    std::string_view projectName);

}  // namespace lib3d
