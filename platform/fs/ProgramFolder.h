// The program folder: the root of every path the system builds ("\elements\...", "\temp\...").
#pragma once

#include <string>
#include <string_view>

namespace platform::fs {

// Sets the program folder (a folder on disk, UTF-8). Trailing separators are dropped: the
// folder is held without one, and every sub-path the system appends begins with "\".
// Safe to call from any thread; programs set it once at start-up, tests move it.
void SetProgramFolder(std::string_view folder);

// The program folder as set, without trailing separator; empty before it is set.
[[nodiscard]] std::string GetProgramFolder();

// Program folder + sub-path by plain concatenation, as the system builds its paths:
// ProgramPath("\\elements\\objects\\") is "<folder>\elements\objects\". The result is a
// path text in the system's form; the fs functions resolve it on disk.
[[nodiscard]] std::string ProgramPath(std::string_view subPath);

}  // namespace platform::fs
