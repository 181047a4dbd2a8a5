// Whole-file operations on the system's path texts (the Windows file functions' stand-ins).
// Every path is found on disk as PathResolve.h describes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fs {

// PathFileExists: a file or folder is there, found as reading finds it (a name stored in an old
// file also when it differs in case).
[[nodiscard]] bool Exists(std::string_view systemPath);
// A write of the text would replace what is there: an entry of exactly its last name (its folders
// found as reading finds them). What the overwrite question asks about; a twin that differs only
// in case is another file, which the write leaves alone.
[[nodiscard]] bool ExistsAsNamed(std::string_view systemPath);
[[nodiscard]] bool IsFolder(std::string_view systemPath);

// Whether the file is a symbolic link whose target (after every link) lies outside the folder
// the text names it in: a copy that takes a design's files along leaves it behind, as a link
// planted beside a design's models would carry a private file away. False for a regular file, a
// link within its folder and a name that leads to nothing (missing, or a dangling link). The
// check is made now; a link planted later is not seen.
[[nodiscard]] bool LeadsOutOfItsFolder(std::string_view systemPath);

// Size in bytes of a regular file; nullopt when missing or not a file.
[[nodiscard]] std::optional<std::uintmax_t> FileSize(std::string_view systemPath);

// The whole file as bytes; nullopt when it cannot be read or is no regular file (a FIFO or a
// device is refused at once, never waited on or read without end). At most the bytes the file
// held when it was opened.
[[nodiscard]] std::optional<std::string> ReadFile(std::string_view systemPath);

// What a write does when the name it writes is a symbolic link.
enum class AtLink {
    WriteThrough,  // the link's target is replaced: a file the user chose, an ini linked elsewhere
    Refuse,        // nothing is written: a file in a folder the library fills on its own
};

// When the bytes of a new file are flushed to disk before it is renamed over the old one.
enum class Flush {
    File,        // this file alone, now
    Deferred,    // not here: a later Flush::FileSystem of the same save flushes it
    FileSystem,  // every file written so far on its file system, in one journal commit
};

// Writes the whole file, replacing it atomically: the bytes go to a new file in the same
// folder, which is flushed to disk as `flush` says and renamed over the target, so a reader or
// a crash never sees half a file, and a failed write leaves the old file as it was. An existing
// target keeps its permissions; a link is handled as `atLink` says. The folder must exist.
[[nodiscard]] bool WriteFile(std::string_view systemPath, std::string_view bytes,
                             AtLink atLink = AtLink::WriteThrough, Flush flush = Flush::File);

struct FileBytes {
    std::string_view path;
    std::string_view bytes;
};

// Writes several files as one: each goes to a new file beside its target, and only once all
// are written are they renamed over their targets. A failure on the way (a full disk, a folder
// in the way) leaves every target as it was. Links are written through; the folders must exist.
[[nodiscard]] bool WriteFiles(std::span<const FileBytes> files);

// The files (path texts) as they are when it is made, kept while another writer (the 3D
// library) replaces them by new files, as WriteFile does, and a later step of the same save may
// still fail: Restore puts each back as it was, and removes one that was not there. Each is kept
// under a second name beside it (KeepAside in FileIo.h), which a writer that rewrote the file in
// place would change too; the names go when it ends, and a file moved aside that nothing
// replaced comes back then. Writes follow links, and so does the keeping.
class KeptFiles {
public:
    explicit KeptFiles(std::span<const std::string> paths);
    ~KeptFiles();
    KeptFiles(const KeptFiles&) = delete;
    KeptFiles& operator=(const KeptFiles&) = delete;

    // False when a file could not be kept (its name is no file, its folder takes no second
    // name): a save that goes on could not put it back.
    [[nodiscard]] bool AllKept() const { return allKept; }
    void Restore();

private:
    struct Kept {
        std::string destination;  // on disk, after links
        std::string secondName;   // empty: no file was there
    };
    std::vector<Kept> files;
    bool allKept = true;
};

// While one lives on a thread, the files that thread writes are side files of one save:
// WriteFile defers their flush (as Flush::Deferred) to the save's main file, which is written
// with Flush::FileSystem after it: a save of many files then costs one flush, and a crash
// before the main file is renamed leaves the old design whole.
class SideFileWrites {
public:
    SideFileWrites();
    ~SideFileWrites();
    SideFileWrites(const SideFileWrites&) = delete;
    SideFileWrites& operator=(const SideFileWrites&) = delete;
};

// The new files of replacements that wait beside the files they replace (ReplacementHold): each a
// whole file under a temporary's name ("<name>.tmp<pid>-<n>-<r>", as KeepAside names them) in
// the old file's folder. The old file stays whole and in place until Place; a process killed
// meanwhile leaves it so, and the temporary is cleared away later as those of killed saves are
// (RemoveStaleTemporariesIn in FileIo.h). What still waits when it ends is dropped.
class WaitingFiles {
public:
    WaitingFiles() = default;
    WaitingFiles(WaitingFiles&& other) noexcept;
    WaitingFiles& operator=(WaitingFiles&& other) noexcept;
    WaitingFiles(const WaitingFiles&) = delete;
    WaitingFiles& operator=(const WaitingFiles&) = delete;
    ~WaitingFiles();

    [[nodiscard]] bool Empty() const { return files.empty(); }
    // The new file `temp` (on disk) to be renamed over `destination`; one already waiting for
    // that destination is removed: the later bytes stand, as they would without the hold.
    void Add(std::string temp, std::string destination);
    // Takes the other's files after its own, leaving it empty.
    void Append(WaitingFiles&& other);
    // Renames each new file over its old one, in the order they were added; false when one could
    // not be renamed (it is removed, its old file stays), the others placed all the same.
    [[nodiscard]] bool Place();
    // Removes the new files; the old ones stay as they are.
    void Drop();

private:
    struct Waiting {
        std::string temp;
        std::string destination;
    };
    std::vector<Waiting> files;
};

// While one that holds lives on a thread (the innermost, where they nest), every existing file
// that thread replaces (WriteFile, CopyFile with IfExists::Overwrite, the XML saves) keeps its
// old bytes in place: the new ones wait in the hold (WaitingFiles) instead of taking its name. A
// file written where none is takes its name at once. One made with `holds` false lets the
// replacements of its thread through while it lives, as a save made inside another save's hold
// writes its own main file.
class ReplacementHold {
public:
    explicit ReplacementHold(bool holds = true);
    ~ReplacementHold();
    ReplacementHold(const ReplacementHold&) = delete;
    ReplacementHold& operator=(const ReplacementHold&) = delete;

    // What waits so far, handed over; later replacements wait anew. Dropped with the hold when
    // not taken.
    [[nodiscard]] WaitingFiles Take();

    // The innermost hold of this thread; null when there is none or it lets replacements through.
    [[nodiscard]] static ReplacementHold* Current();
    [[nodiscard]] WaitingFiles& Waiting() { return waiting; }

private:
    bool holds;
    WaitingFiles waiting;
    ReplacementHold* previous;
};

// True when WriteFile could write the file now (its folder exists and takes a new file, the
// name is no folder); the file itself, existing or not, is not touched.
[[nodiscard]] bool CanWriteFile(std::string_view systemPath, AtLink atLink = AtLink::WriteThrough);

enum class IfExists { Fail, Overwrite };

// CopyFile: copies a regular file with its permissions to exactly the name given. With
// IfExists::Fail (CopyFile's fail-if-exists) an existing target, whatever the case of its name,
// makes it fail and stays untouched. The copy takes the target's name only once it is whole, so a failed copy (a full
// disk) leaves an existing target as it was; a link at the target is replaced, never followed.
[[nodiscard]] bool CopyFile(std::string_view fromPath, std::string_view toPath, IfExists ifExists = IfExists::Fail);

// DeleteFile: removes the file (or link) of exactly the name given; refuses folders. False when
// nothing was removed.
[[nodiscard]] bool DeleteFile(std::string_view systemPath);

// Creates the folder of exactly the name given and any missing parents (existing parents found
// as reading finds them). True when the folder exists afterwards (also when it was there
// already); false when it cannot be made or a file is in the way.
[[nodiscard]] bool CreateFolder(std::string_view systemPath);

}  // namespace platform::fs
