// Splitting the loaded scene's room surfaces for smoother per-vertex light.
#pragma once

#include "lib3d/session/SceneSession.h"

namespace lib3d {

// The subdivision after a load: floors and ceilings at `surfaceThreshold` and, when
// `walls`, walls at 1.0, sharing one budget.
void SubdivideLoadedScene(SceneSession& s, float surfaceThreshold, bool walls);

}  // namespace lib3d
