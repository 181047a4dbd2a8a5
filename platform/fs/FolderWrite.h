// Why a file cannot be written into a folder, found by trying a file of its own there; what stands
// at a save's target that no write gets past; and the reason in the user's words for the message
// of a refused or failed save.
#pragma once

#include <string>
#include <string_view>

namespace platform::fs {

enum class WriteProblem {
    None,
    Missing,
    ReadOnly,  // the disk or the folder
    NoPermission,
    DiskFull,
    ReadOnlyFile,    // the file the save would replace
    DanglingLink,    // the name is a link that leads nowhere
    FolderInTheWay,  // a folder has the name of a file to be written
    FileInTheWay,    // a file has the name of a folder to be filled
    LinkInTheWay,    // a link has the name of a folder to be filled
    Other,
};

// How far a probe goes. An empty file made and removed tells whether the folder can be written;
// a full disk often still takes one, so a failed save also writes and syncs a block.
enum class ProbeDepth { CreateFile, WriteBlock };

// Tries a file in the folder (a path text) and removes it again: Missing when the folder is not
// there, ReadOnly on a read-only file system, NoPermission, DiskFull when no block is left (seen
// by WriteBlock only), Other for any other refusal, None when the file was written.
[[nodiscard]] WriteProblem ProbeFolderWrite(std::string_view folder, ProbeDepth depth);

// What stands at the name of a file a save would write (a path text), found without touching it:
// DanglingLink; FolderInTheWay; ReadOnlyFile for a file (a link's target) that this user may not
// write, or that has no write bit at all, as a file marked read-only has (a save replaces a file
// by a new one, which would pass the mark by). Missing when its folder is not there; else None,
// and whether the folder takes the file is ProbeFolderWrite's to say.
[[nodiscard]] WriteProblem FileTargetProblem(std::string_view file);
// The same for a folder a save fills with side files (made when missing): FileInTheWay or
// LinkInTheWay (side files are never written through a link), else None; Missing when the
// folder it lies in is not there.
[[nodiscard]] WriteProblem FolderTargetProblem(std::string_view folder);

// The reason in the user's words ("磁盘已满"); "" for None and Other.
[[nodiscard]] std::string WriteProblemText(WriteProblem problem);

// "\n原因：<reason>", the reason on a line of its own after a refusal; "" when none is known.
[[nodiscard]] std::string ReasonLine(WriteProblem problem);

// The ReasonLine of a file (a path text) that was not written: its folder probed as after a
// failed save (ProbeDepth::WriteBlock).
[[nodiscard]] std::string FailedWriteReasonLine(std::string_view file);

}  // namespace platform::fs
