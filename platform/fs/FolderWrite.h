// Why a file cannot be written into a folder, found by trying a file of its own there, and the
// reason in the user's words for the message of a failed save.
#pragma once

#include <string>
#include <string_view>

namespace platform::fs {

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

// The ReasonLine of a file (a path text) that was not written: its folder probed as after a
// failed save (ProbeDepth::WriteBlock).
[[nodiscard]] std::string FailedWriteReasonLine(std::string_view file);

}  // namespace platform::fs
