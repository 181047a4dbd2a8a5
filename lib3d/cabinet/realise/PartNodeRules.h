// The small rules the cabinet nodes are made and refreshed by: where a file of a part lies,
// where a node first stands, how it is turned, which handles lie turned, and the outlines of
// shaped boards and frames in scene units.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"

#include <vector3d.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

class CCabinetPart;

// The file under the folder, a "\" put between unless the file starts with a separator; a whole
// path (IsWholePath) is given back as it stands. Nothing touches the disk.
[[nodiscard]] std::string UnderProgramFolder(std::string_view programFolder, std::string_view file);

// The part's sizes, position and turns held to what a typed number may be (ClampRecordNumber):
// whatever a template's formulas give, the scene gets finite nodes and the saves finite numbers.
void ClampPlacement(CCabinetPart& part);
// The same for the part and every group above it, whose places its node is made from.
void ClampPlacementChain(CCabinetPart& part);

// The part's insertion point in the room, in scene units: the first, provisional place.
[[nodiscard]] irr::core::vector3df ProvisionalPosition(const CCabinetPart& part);

// The part's own turn as the engine takes it: (about x, about z, about y), degrees.
[[nodiscard]] irr::core::vector3df EngineRotation(const CCabinetPart& part);

// A handle ("拉手") wider than 150 mm in a hinged door ("掩门") lies turned by 90 degrees.
[[nodiscard]] bool IsTurnedHandle(const CCabinetPart& part, std::string_view groupKind);

// Plan points (mm) as scene points.
[[nodiscard]] std::vector<irr::core::vector3df> ScenePoints(std::span<const Vec3d> points);

// A frame's path in its own plane: (x, y) in scene units, no exchange of axes.
[[nodiscard]] std::vector<irr::core::vector3df> FramePlanePoints(std::span<const Vec3d> points);

// The outline of an arc, curved, stepped or corner board, built afresh from its size (mm).
// Empty for another class.
[[nodiscard]] std::vector<Vec3d> ShapedOutline(CCabinetPart& part);

// The engine material type of a part's material: 15 transparent, 11 shiny, 0 plain.
[[nodiscard]] int PartMaterialType(double touming, double shininess);

// The alpha byte of a transparency value: cut to an integer and held to 0..255.
[[nodiscard]] unsigned AlphaByte(double touming);

}  // namespace lib3d
