// The on/off look of a lamp model: its bright materials glow while its light is on.
#pragma once

#include "lib3d/scene/SceneLights.h"

#include <SColor.h>

namespace lib3d {

// `UpdateLampGlow`: for the light's owner (its parent, unless that is the scene root), every
// material whose emissive red, green and blue are all at least 128 glows while the light is on
// (brightest channel brought to about 255) and not while it is off (dimmest channel brought to
// 128, no self-illumination). Nothing for a light without an owner model.
void UpdateLampGlow(const SceneLight& light);

// One emissive colour of UpdateLampGlow: each channel divided by a single-precision divisor and
// truncated; alpha kept.
[[nodiscard]] irr::video::SColor LampGlowColour(irr::video::SColor emissive, bool off);

}  // namespace lib3d
