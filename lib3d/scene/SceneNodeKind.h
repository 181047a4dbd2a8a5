// The kind of a scene node (`SceneNodeKind`): what the builders made it as. A node whose
// builder sets none has kind 0. The value is a node field (quvavr::GetNodeKind, SetNodeKind).
#pragma once

namespace lib3d {

enum SceneNodeKind : int {
    NodeKindModel = 0,              // plain model or mesh object
    NodeKindFloor = 1,
    NodeKindCeiling = 2,
    NodeKindWall = 3,               // wall piece
    NodeKindOpening = 4,            // door, window or balcony model
    NodeKindSkirting = 5,
    NodeKindCrownLine = 6,          // crown line or ceiling cornice
    NodeKindOpeningFace = 7,        // opening face, wall top, bottom and side models
    NodeKindCeilingModule = 8,      // ceiling module or replaced product module
    NodeKindCamera = 9,
    NodeKindModelAlias = 10,        // read like 0; set by no builder
    NodeKindLightBand = 11,
    NodeKindSill = 14,
    NodeKindDoorCasing = 16,
    NodeKindWindowCasing = 17,
    NodeKindCabinetBoard = 18,
    NodeKindCabinetBar = 19,
    NodeKindCabinetSweep = 20,
    NodeKindDownloadPlaceholder = -999,  // shown while a model file downloads
};

// Kind 10 is read as a plain model wherever a reader tells models apart.
[[nodiscard]] constexpr bool IsPlainModelKind(int kind)
{
    return kind == NodeKindModel || kind == NodeKindModelAlias;
}

}  // namespace lib3d
