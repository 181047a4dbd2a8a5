// The builders of the whole library that every controller made by CreateD3dNew gets: those of
// the parts that exist; the others stay empty, so their steps are left out of a load.
#pragma once

#include "lib3d/frame/SceneBuilders.h"

namespace lib3d {

// Model loading (LoadModelNode), the room shell of a room by size (BuildRoomShell with the
// model, colour and material services).
[[nodiscard]] SceneBuilders LibrarySceneBuilders();

}  // namespace lib3d
