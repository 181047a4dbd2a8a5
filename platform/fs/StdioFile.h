// C stdio files opened by the system's path texts, in binary or Windows text mode.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

namespace platform::fs {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

// An open stdio file; closed when it goes out of scope.
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// fopen over a path text. `mode` is "r", "w" or "a" with optional "b", "t" and "+".
// Reading modes find the file as Resolve does; "w" and "a" as ResolveForCreate (the folder
// must exist; the name is exactly the one given, never a twin that differs in case).
// Text reading ("r", "rt") reads as Windows did: every CR LF pair arrives as LF, so files
// written on Windows parse the same. Such a stream is the translated text in memory: its
// positions and size (fseek, ftell) count the bytes it delivers, it has no descriptor, and
// what is written to it stays in memory. Text writing and "r+" write and read the bytes as
// they are ("\n" line ends, the platform's own text form).
// Every mode opens regular files only and never waits: a FIFO or a device gives null at once.
// Writing modes refuse a link at the name (they never write through it).
// The descriptor is not inherited by started programs. Null when the file cannot be opened
// or the mode is not one of these.
[[nodiscard]] FilePtr OpenFile(std::string_view systemPath, std::string_view mode);

}  // namespace platform::fs
