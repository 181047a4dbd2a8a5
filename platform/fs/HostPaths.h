// Paths crossing between the library and its host: a folder handed in is made whole once, so
// that no later path depends on the working folder; a file reported back is in the platform's
// form, so that the host can open it as given; a path shown to the user names the real place.
#pragma once

#include <string>
#include <string_view>

namespace platform::fs {

// A relative folder ("../prog", "..\prog") joined to the current working folder and normalised;
// an absolute or empty text stays as given.
[[nodiscard]] std::string WholeFolder(std::string_view folder);

// The path text with the platform's separators: "a\b/c.xml" becomes "a/b/c.xml" here.
[[nodiscard]] std::string HostPath(std::string_view path);

// A path as a message shows it: the file or folder on disk that the text names (found as
// Resolve finds it, or, for one not written yet, its existing folders found and the rest
// joined with the platform's separator). A text that names no place here is shown as given.
// For messages only: stored paths keep the system's form. It only reads, so a ResolveCache
// scope around it keeps what it learnt.
[[nodiscard]] std::string DisplayPath(std::string_view path);
// A path as a save's message shows it: where a write of the text goes, its last name exactly as
// given (a twin that differs in case is another file). Reads only, as DisplayPath does.
[[nodiscard]] std::string DisplayWritePath(std::string_view path);

}  // namespace platform::fs
