// Skirting along the foot of a meshed wall (`BuildWallFootLines`): thin boxes of kind 5 from
// end to end of the wall, broken at every opening that reaches down to the floor.
#pragma once

#include "lib3d/scene/SceneBuild.h"
#include "quvavr/IrrPtr.h"

#include <IAnimatedMesh.h>
#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// Openings whose bottom lies below this height above the wall's foot (scene units) break the
// skirting.
inline constexpr double kSkirtingBreakHeight = 1.0;

// `BuildSkirtingProfile`: the closed box from x = from to x = to, z = 0 to z = -depth (the
// room side of the wall face) and y = 0 to y = height, in the wall's frame.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSkirtingProfile(float from, float to, float height,
                                                                            float depth);

// `BuildWallFootLines`: the skirting pieces of the wall (scene units; the scene build passes
// height 1.0 and depth 0.1): one piece over the whole wall when it has no wall record or no
// openings (the length then from the node's size), else the stretches between the openings
// whose bottom is below kSkirtingBreakHeight. Each piece stands where the wall node stands, is
// white (then the Base64 material summary `material`, when given), has id -1 and kind 5, is
// listed in nodeList only and named with the wall's name, "-墙脚" and the list's count. The
// wall record keeps the first piece; two or more pieces are grouped as the wall's name and
// "-贴脚".
void BuildWallFootLines(SceneBuild& context, irr::scene::ISceneNode* wall, float height, float depth,
                        std::string_view material);

}  // namespace lib3d
