// What a save tells the user and how it knows the file it wrote: the 3D library's saves run
// without their own boxes, so the program tells once.
#pragma once

#include "platform/fs/FolderWrite.h"

#include <string>
#include <string_view>

namespace designer {

// "文件无法写入，没有保存：<path>", with the reason on a line of its own when one is known.
[[nodiscard]] std::string CannotSaveMessage(std::string_view path, platform::fs::WriteProblem problem);

// "<what>已保存：" and the file where it is on disk, on a line of its own.
[[nodiscard]] std::string SavedMessage(std::string_view what, std::string_view path);

// What tells a file the library has just written from the one that was there: the library
// replaces a file by a new one, and any writer changes its time.
struct FileStamp {
    bool exists = false;
    unsigned long long inode = 0;
    long long seconds = 0;
    long long nanoseconds = 0;

    [[nodiscard]] bool operator==(const FileStamp&) const = default;
};
[[nodiscard]] FileStamp StampOf(std::string_view path);
// The file is there and is not the one stamped `before` (a path text).
[[nodiscard]] bool WrittenSince(std::string_view path, const FileStamp& before);

}  // namespace designer
