// What the scene's copy, mirror and property-panel commands do to a realised cabinet group: a
// copy in place (a cabinet body copies its whole composition beside itself), a hinged door
// mirrored or mirror-copied, and a group sized and placed from the panel's values.
#pragma once

#include <string_view>

namespace lib3d {

class CabinetRealiser;
class CGuiGroup;

// Copy in place. A cabinet body member's composition is copied one composition width beside
// the source, listed and realised with its undo entry (the copy is destroyed when nothing of it
// is realised; no message). Any other group gets a copy in its own composition, realised where
// it stands, and "<name> 已在原位复制。" is told. True when a copy stands in the scene.
bool CopyCabinetInPlace(CabinetRealiser& realiser, CGuiGroup& group);

// What a mirror makes of a hinged door; the caller asks the user which.
enum class MirrorChoice { FlipInPlace, CopyBeside };

// Whether `MirrorCabinetGroup` takes the group: a hinged door ("掩门") in a group.
[[nodiscard]] bool CanMirrorCabinetGroup(const CGuiGroup& group);

// Mirror: only a group `CanMirrorCabinetGroup` takes; any other is told "只有掩门才能镜像。" and
// gives false. The door is flipped in place, or a mirrored copy is realised beside it and
// "<name> 已镜像复制。" is told.
bool MirrorCabinetGroup(CabinetRealiser& realiser, CGuiGroup& group, MirrorChoice choice);

// The property panel's record (`width`, `length`, `height`, `xpos`, `ypos`, `zpos`, `zrot`; mm
// and degrees) on a cabinet group: a size that differs is clamped to the template's limits; a
// body member moves its composition (along its wall, or freely, with the models standing inside
// it, turned by `zrot` when free), any other group takes the position in its composition.
void PlaceCabinetFromParams(CabinetRealiser& realiser, CGuiGroup& group, std::string_view record);

}  // namespace lib3d
