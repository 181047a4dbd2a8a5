// The one question a save asks before it replaces what is on disk: the file the user chose and
// the files and side folders written beside it (a design's picture, a scene's side folder),
// each that is there named once. The save dialogs ask nothing themselves.
#pragma once

#include "platform/ui/UiTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// What a save writes: files of exactly these names, and folders it fills with side files.
struct SaveTargets {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// True when none of the targets is there as named (fs::ExistsAsNamed: a case twin is another
// file), or the user answers Yes to the one question naming those that are: "文件已存在，是否
// 覆盖原文件？" for one, "以下文件已存在，是否覆盖原文件？" for several, then each once on a line
// of its own as a save's message shows it, a folder with a trailing separator. False on No (or
// when nobody answers); the caller then writes nothing. A folder where a file goes, or a file
// where a folder goes, is not replaced but makes the write fail, which says why: it is not asked
// about.
[[nodiscard]] bool MayReplace(const SaveTargets& targets, std::string_view caption, WindowHandle owner = 0);

}  // namespace platform::ui
