// The one rule of every save that writes a main file with a side folder beside it (the scene
// texts, the binary scene files): nothing of the old main file is lost when the save fails.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lib3d {

// Saves `path` with its side folder (the path without its extension):
// 1. the main file must be writable, checked without touching it (an old file stays whole);
// 2. the side folder is made when missing; a side folder that is a link, or that holds one (the
//    library fills it on its own, so a link there was planted), is refused, and so is a file at
//    its name (the side files would have nowhere to go, and the main file would name them);
// 3. `build` makes the main file's bytes, writing the side files on the way;
// 4. the main file is replaced atomically, last.
// A failure tells the user `cannotWrite` (steps 1 and 4) or "无法创建文件夹，请检查文件路径。"
// (step 2), caption "软件提示", and gives false; the old main file is then as it was.
[[nodiscard]] bool SaveWithSideFolder(std::string_view path, std::string_view cannotWrite,
                                      const std::function<std::string(std::string_view sideFolder)>& build);

}  // namespace lib3d
