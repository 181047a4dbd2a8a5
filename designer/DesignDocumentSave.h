// Why a design cannot be written into a folder, found by trying, and the one message a save
// gives: the 3D library's saves run without their own boxes, so the program tells once.
#pragma once

#include <string>
#include <string_view>

namespace designer {

enum class WriteProblem { None, Missing, ReadOnly, NoPermission, DiskFull, Other };

// How far a probe goes. An empty file made and removed tells whether the folder can be written;
// a full disk often still takes one, so a failed save also writes and syncs a block.
enum class ProbeDepth { CreateFile, WriteBlock };

// Tries a file in the folder (a path text) and removes it again: Missing when the folder is not
// there, ReadOnly on a read-only file system, NoPermission, DiskFull when no block is left (seen
// by WriteBlock only), Other for any other refusal, None when the file was written.
[[nodiscard]] WriteProblem ProbeFolderWrite(std::string_view folder, ProbeDepth depth);

// The reason in the user's words ("磁盘已满"); "" for None and Other.
[[nodiscard]] std::string WriteProblemText(WriteProblem problem);

// "\n原因：<reason>", the reason on a line of its own after a refusal; "" when none is known.
[[nodiscard]] std::string ReasonLine(WriteProblem problem);

// "文件无法写入，没有保存：<path>", with the reason on a line of its own when one is known.
[[nodiscard]] std::string CannotSaveMessage(std::string_view path, WriteProblem problem);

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

// The folder part of a path text ("\" or "/"), "" when it has none.
[[nodiscard]] std::string FolderOfPath(std::string_view path);

}  // namespace designer
