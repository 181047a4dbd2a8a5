// A wall made of the box model "\media\wall.3ds" (100 units long along x, 30 high, its face
// towards -z) scaled to the wall, with its band pieces, a skirting model and a crown-line model
// (`BuildModelWall`).
#pragma once

#include "lib3d/scene/walls/WallBuilder.h"

#include <ISceneNode.h>

namespace lib3d {

// Model files under the program folder that the room shell loads.
inline constexpr std::string_view kWallModelFile = "\\media\\wall.3ds";
inline constexpr std::string_view kSkirtingModelFile = "\\media\\tjline.3ds";
inline constexpr std::string_view kCrownLineModelFile = "\\media\\thline.3ds";

// The wall model's own length and height.
inline constexpr float kWallModelLength = 100.0f;
inline constexpr float kWallModelHeight = 30.0f;

// `BuildModelWall`: the model scaled to the wall (id 3, kind 3, in nodeList and structureList,
// named "墙面" with the list's count before it joins, "-bool" and the boolwall number for a cut
// piece); with a band inside the wall three pieces (below, band, above), each textured or
// coloured and given its texture transform; a skirting model (kind 5, "踢脚" and the count)
// unless boolwall is 1 and a crown-line model (kind 6, "顶角线" and the count) unless boolwall
// is 2, each when the wall asks for it. Returns the piece below the band (the whole wall
// without one), or null when the model cannot be loaded.
irr::scene::ISceneNode* BuildModelWall(SceneBuild& context, WallParams wall);

}  // namespace lib3d
