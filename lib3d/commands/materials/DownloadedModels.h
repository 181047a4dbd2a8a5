// Downloaded model files taking the place of the placeholders that stood in for them.
#pragma once

#include <string>

namespace lib3d {

struct SceneSession;

// Scene command 5075: every download placeholder waiting for the file (by its base name)
// gives way to the downloaded model.
void ReplaceDownloadedPlaceholders(SceneSession& s, const std::string& path);

}  // namespace lib3d
