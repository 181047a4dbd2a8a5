// A free glowing light-band strip, placed by its caller (lamp models with a band, scene commands).
#pragma once

#include "lib3d/scene/SceneBuild.h"

#include <ITexture.h>

namespace lib3d {

// `AddLightBandNode`: a flat strip `length` long (x, centred) and `width` wide (z, from 0) at the
// position, turned by the rotation (degrees); engine id 0, kind 11, named "灯带" and the count of
// the node list before it, listed. Material 0 glows in LightBandColour through the shared fade
// picture (GetLightBandTexture, made in `textureCache` on first use), vertex-alpha transparent,
// casting no shadow. Null when no mesh could be made.
irr::scene::ISceneNode* AddLightBandNode(SceneBuild& target, irr::video::ITexture*& textureCache, float length,
                                         float width, const irr::core::vector3df& position,
                                         const irr::core::vector3df& rotation);

}  // namespace lib3d
