// Daylight or night light through the windows and balconies of a one-room scene, the room's
// main light, and the sky box behind it.
#pragma once

#include "lib3d/scene/SceneBuild.h"

#include <ITexture.h>


namespace lib3d {

// `AddWindowLights`: mode 1 day, 2 night. With mode 1 or more and exactly one floor in the node
// list: the main light (the first lit light of type 1 or named "格栅灯", radius 10, else a new
// "主光源" over the room), the "阳台辅助光" lights and the window and balcony nodes' outside
// lights take the mode's colour (night (7, 4, 111) / 255, else white); each window or balcony
// gets an outward spot light "户外光-" + its name whose radius grows with its width and height
// (at most 15, halved at night; a light it has already is only recoloured and resized), and
// casts no shadow; by day each halves the main light's radius and glass shows alpha 250 (200
// at night). Always: the sky picture "\media\daytime.jpg" ("\media\nighttime.jpg" for mode 2)
// becomes the backdrop texture and a new sky box replaces the old, when the picture can be
// loaded.
void AddWindowLights(SceneBuild& target, int mode);

// A window or balcony: an opening node whose name (its product's PartsName when it has an Info,
// else its model file's base name) holds "窗" or "阳台", or any node whose product type holds "窗".
[[nodiscard]] bool IsWindowNode(const irr::scene::ISceneNode& node);

// The point whose floor tells which side of a window or balcony is the room: `depthMm` twice out
// along `direction` (world axes) from just above the foot of the node's world box.
[[nodiscard]] irr::core::vector3df WindowSideProbe(const irr::core::aabbox3df& worldBox,
                                                   const irr::core::vector3df& direction, float depthMm);

}  // namespace lib3d
