// The binary plan file: where the scene's walls and objects stand in the coordinates of the 2D
// plan, one 176-byte record per whole wall and per object (millimetres), and the table of the
// objects' distinct product texts. Written for the host; nothing in the library reads it.
#pragma once

#include "lib3d/scene/SceneDocument.h"

#include <vector3d.h>

#include <optional>
#include <string>
#include <string_view>

namespace quvavr {
class EngineDevice;
}

namespace lib3d {

// Placement of a wall assembled from the nodes that carry its plan name (`Qv2dName`), in scene
// units except `size`: (width, thickness, height) in mm.
struct WallPlanPlacement {
    irr::core::vector3df rotation;   // of the wall's first piece
    irr::core::vector3df footPoint;  // centre of the pieces' joint box at its floor level
    irr::core::vector3df size;
};

// `GetWallPlanPlacement`: the placement of the wall whose pieces carry `name` as `Qv2dName`;
// none for an empty name or a name that no listed node carries. The width sums the pieces that
// stand on the floor in the first piece's direction; the thickness is twice the distance from
// the box centre to the first piece's face.
[[nodiscard]] std::optional<WallPlanPlacement> GetWallPlanPlacement(const SceneDocument& document,
                                                                    std::string_view name);

// The bytes of the plan file for the document's scene: the 24-byte header, the wall records
// in the order their names first appear, the object records in node-list order, then every
// distinct product text (an Info text with a "PartsNumber") in a 1,024-byte field.
[[nodiscard]] std::string BuildPlanFile(const SceneDocument& document, quvavr::EngineDevice* engine);

// `WritePlanFile`: the plan file at `path`, replacing any file there. A file that cannot be
// written shows "文件" + DisplayPath(path) + "无法存取！" ("软件提示") and gives false.
[[nodiscard]] bool WritePlanFile(const SceneDocument& document, quvavr::EngineDevice* engine, std::string_view path);

}  // namespace lib3d
