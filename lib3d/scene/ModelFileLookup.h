// `ResolveModelFile` and `ResolveTextureFile`: the model and picture files that names in texts
// stand for, looked for where the text says, beside the open scenes and in the library folders
// under the program folder. Paths are the system's path texts; names compare without case.
#pragma once

#include <string>
#include <string_view>

namespace lib3d {

// `SceneResourceFolder`: the paths of the scene files whose side folders hold resources, joined
// by ","; set when a scene is written or opened, empty while none is known.
extern std::string SceneResourceFolder;

// `GetPathWithoutExtension`: the path without the extension of its last component
// ("D:\a\b.qv3d" gives "D:\a\b").
[[nodiscard]] std::string GetPathWithoutExtension(std::string_view path);

// The first existing model file for the name: the name itself (or its ".c3d" when it names no
// model format), then in the scene side folders, beside the name, in the library copy of its two
// last folders under "\models\", and in "\product\models\", "\webbase\files\",
// "\webbase\materials\models\" and "\media\", each under several model extensions. The path
// found, in the case of the name and folders it was built from (extensions lower case); "" when
// there is none.
[[nodiscard]] std::string ResolveModelFile(std::string_view name,
                                           std::string_view sceneResourceFolder = SceneResourceFolder);

// The first existing picture for the name: the name itself (with ".jpg" when it has no picture
// extension, a ".jpg" in place of a ".tga"), then in the scene side folders, under "\maps" with
// the folders that follow "maps" in the name, and in the library's picture folders. The path
// found, in the case of the name and folders it was built from; "" when there is none.
[[nodiscard]] std::string ResolveTextureFile(std::string_view name,
                                             std::string_view sceneResourceFolder = SceneResourceFolder);

}  // namespace lib3d
