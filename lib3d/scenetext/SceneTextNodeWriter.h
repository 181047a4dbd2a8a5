// The node record of the scene text, with its model taken into the scene's side folder
// (SideFolderModels), and the copy of a side file.
#pragma once

#include "lib3d/scene/SceneWrite.h"
#include <ISceneNode.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace lib3d {

class SceneTextLookups;
class SideFolderModels;

// `BuildNodeRecord`: the node's record without its leading "!": "name" ("qv3dmesh" for inline
// geometry, the lower-case name of a standard surface or line, else "meshobj"), "qv2dname",
// "meshdata" (inline only), "file", the size "width", "length" (plan units) and "zheight" (mm),
// the position "xpos", "ypos" (plan units), "zpos" (mm), the turns "rot" (minus 180), "xrot",
// "zrot", "typeid", "nodetype", "NodeID", then as they apply "area", "plength", "flip",
// "groupid", "ghead", "info" (protocol::PackProductRecord), "Reflect", "smaterial" (always),
// "side", "holestr", "bounder", "rname" and the laid products of its faces (WithLaidProducts).
// A model file goes into the save's side folder with its companions (SideFolderModels::Take);
// the standard models of "\media\" stay where they are. A stand-in of a missing model gives the
// record it keeps (BuildStandInRecord).
[[nodiscard]] std::string BuildNodeRecord(const SceneWrite& scene, const SceneTextLookups& lookups,
                                          irr::scene::ISceneNode& node, SideFolderModels& models);

// The "meshdata" of a node's record: the mesh text of each material's buffer
// (BuildMeshRecordText), "|"-joined.
[[nodiscard]] std::string NodeMeshData(const SceneDocument& document, irr::scene::ISceneNode& node);

// Keys and values, in writing order.
using PlacementValues = std::array<std::pair<std::string_view, std::string>, 11>;

// The pairs a node record takes from its node's placement and fields, in the writer's formats:
// "width", "length" (plan units, 2 decimals), "zheight" (mm, 2 decimals), "xpos", "ypos" (plan
// units, 2 decimals), "zpos" (mm, 3 decimals), "rot" (minus 180), "xrot", "zrot" (degrees, 2
// decimals), "typeid" and "nodetype".
[[nodiscard]] PlacementValues NodePlacementValues(const irr::scene::ISceneNode& node);

// The standard model of "\media\" (base name: "topplane", "floorplane", "wall") that stands for a
// room-shell surface — a listed structure node of engine id 3 whose lower-case name begins with
// "顶面", "地面" or "墙面" — and "" for any other node.
[[nodiscard]] std::string_view StandardSurfaceModel(const SceneDocument& document, const irr::scene::ISceneNode& node,
                                                    std::string_view lowerName);
// The standard line model ("tjline", "thline") of a skirting or crown line named "踢脚…" or
// "顶角线…" without folder or extension; "" otherwise.
[[nodiscard]] std::string_view StandardLineModel(std::string_view lowerName);

// Copies the file into the folder under `name` (its own name when empty), replacing a file of an
// earlier save (any case) but not one copied earlier in the same save (ClaimSideFile); missing
// sources, unsafe names and failures are skipped, a link out of its folder is left out
// (MayCopySideFile).
void CopyIntoSideFolder(std::string_view file, std::string_view sideFolder, std::string_view name = {});

}  // namespace lib3d
