// ZIP archives through libzip: writing named files or a whole folder, and unpacking all or
// nothing into a folder.
#include "platform/archive/Archive.h"

#include "platform/fs/FileIo.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/text/Encoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace platform::archive {
namespace {

namespace fs = platform::fs;

// Writes ZIP archives and unpacks them through libzip, with holders that release its handles on
// early returns. Writing goes through NewArchive, which gathers files and produces the archive
// only at Close. Unpacking takes three passes: PlanEntries checks the names and declared sizes,
// StageEntry unpacks each file under a temporary name in the target folder, and then the files are
// renamed into place. StagedFiles removes whatever was not renamed, so a failure before the third
// pass leaves the existing files as they were.
struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHolder = std::unique_ptr<zip_t, ZipDiscard>;

// StageEntry holds this locally, so an entry is closed before the archive it was opened from.
struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The entry name as UTF-8: a name that reads the same raw and by the ZIP rule is ASCII or
// marked UTF-8; any other is taken as GBK.
std::string EntryName(zip_t* archive, zip_uint64_t index)
{
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw)
        return {};
    const std::string rawName(raw);
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (!strict || rawName == strict)
        return rawName;
    platform::text::Converted utf8 = platform::text::GbkToUtf8(rawName);
    // Bytes that are not valid GBK either fall back to the reading by the ZIP rule.
    return utf8.ok() ? std::move(utf8.text) : std::string(strict);
}

// A Unix tool stores an entry's file type in the high half of its external attributes.
bool IsLinkEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // For example, attributes 0xA1FF0000 shift down to 0xA1FF, octal 120777; the type bits are
    // 120000, a symbolic link. The system is checked first because other systems give these bits
    // other meanings.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// One entry on its way to its target. PlanEntries fills everything but `staged`, StageEntry sets
// that, and the rename clears it again, so a non-empty `staged` means a temporary file still to be
// removed.
struct PendingEntry {
    std::filesystem::path target;
    std::string name;
    bool folder = false;
    zip_uint64_t index = 0;
    zip_uint64_t size = 0;        // as the archive declares it
    std::optional<time_t> modified;
    std::filesystem::path staged;  // the unpacked bytes, beside the target folder's other files
};

// Staged files not yet renamed to their names go on every path out.
class StagedFiles {
public:
    // Keeps a reference, so the vector must outlive this object and later changes to `staged` are
    // seen by the destructor.
    explicit StagedFiles(std::vector<PendingEntry>& entries) : entries(entries) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles()
    {
        // The error code keeps remove from throwing out of a destructor; a file that cannot be
        // removed does not stop the others.
        std::error_code ec;
        for (const PendingEntry& entry : entries)
            if (!entry.staged.empty())
                std::filesystem::remove(entry.staged, ec);
    }

private:
    std::vector<PendingEntry>& entries;
};

// Every name checked and every size added up before a byte is written. A link at an entry's
// name in the target folder is refused, never written through.
std::optional<std::vector<PendingEntry>> PlanEntries(zip_t* archive, std::string_view targetFolder,
                                                     std::string& error)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<zip_uint64_t>(count) > MaxArchiveEntries) {
        error = "too many entries: " + std::to_string(count);
        return std::nullopt;
    }
    std::vector<PendingEntry> entries;
    zip_uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        PendingEntry entry;
        entry.index = index;
        entry.name = EntryName(archive, index);
        const auto target = fs::Join(targetFolder, entry.name);
        std::error_code ec;
        // symlink_status looks at the link itself rather than at what it points to. A target that
        // does not exist yet is no link and passes.
        if (!target || IsLinkEntry(archive, index)
            || std::filesystem::is_symlink(std::filesystem::symlink_status(*target, ec))) {
            error = "refused name: " + entry.name;
            return std::nullopt;
        }
        entry.target = *target;
        // A folder entry is known by the separator at the end of its name.
        entry.folder = !entry.name.empty() && fs::IsSeparator(entry.name.back());
        if (!entry.folder) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            // An entry that declares no size is refused, as both the total below and the limit in
            // StageEntry depend on it.
            if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
                error = "cannot read " + entry.name + ": " + zip_strerror(archive);
                return std::nullopt;
            }
            entry.size = stat.size;
            if ((stat.valid & ZIP_STAT_MTIME) != 0)
                entry.modified = stat.mtime;
            // Each size is capped at one byte over the limit before it is added. A declared size
            // near the top of 64 bits could otherwise wrap the total round to a small number;
            // capped, it still trips the check below.
            total += std::min<zip_uint64_t>(stat.size, MaxArchiveBytes + 1);
            if (total > MaxArchiveBytes) {
                error = "too large: more than " + std::to_string(MaxArchiveBytes) + " bytes";
                return std::nullopt;
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Streams one entry into a new file in the target folder, at most its declared size.
bool StageEntry(zip_t* archive, const std::filesystem::path& folder, PendingEntry& entry, std::string& error)
{
    // An encrypted entry is opened with the default password ExtractArchive has set on the
    // archive.
    const std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(archive, entry.index, 0));
    if (!file) {
        error = "cannot read " + entry.name + ": " + zip_strerror(archive);
        return false;
    }
    // The temporary file lies in the target folder, so the later rename normally stays within one
    // file system, as rename requires.
    std::optional<fs::NewFile> staged = fs::CreateFileBeside(folder / ".unpacking");
    if (!staged) {
        error = "cannot write " + entry.name;
        return false;
    }
    // Recorded before the first byte is written, so a half-written file is also removed when a
    // later step fails.
    entry.staged = staged->path;
    zip_uint64_t written = 0;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        // The loop reads until libzip returns 0 instead of stopping at the declared size, because
        // a checksum mismatch is reported as a read error at the end of the data.
        const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
        if (got < 0) {
            error = "cannot read " + entry.name + ": " + zip_file_strerror(file.get());
            return false;
        }
        if (got == 0)
            break;
        written += static_cast<zip_uint64_t>(got);
        // More than the archive declared: the size check before writing must hold.
        if (written > entry.size) {
            error = "cannot read " + entry.name + ": larger than declared";
            return false;
        }
        if (!fs::WriteAll(staged->descriptor.Get(), std::string_view(chunk.data(), static_cast<std::size_t>(got)))) {
            error = "cannot write " + entry.name;
            return false;
        }
    }
    // The bytes are forced to disk before the file gets its final name, so a power cut should not
    // leave that name on unfinished contents. Close is checked too, since a write error can
    // surface that late.
    if (::fsync(staged->descriptor.Get()) != 0 || !staged->descriptor.Close()) {
        error = "cannot write " + entry.name;
        return false;
    }
    return true;
}

// An archive being written; it is discarded unless Close succeeds.
class NewArchive {
public:
    // Any failure here leaves `archive` null. Add then does nothing and Close returns false, so
    // callers need to check only Close.
    NewArchive(std::string_view archivePath, std::string_view password) : secret(password)
    {
        // A password without AES support ends the attempt; nothing is written unencrypted instead.
        if (!secret.empty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
            return;
        const auto target = fs::ResolveForCreate(archivePath);
        if (!target)
            return;
        int error = 0;
        // Old contents are ignored rather than added to. libzip writes the new file at zip_close,
        // so an archive already at this path stays until then.
        archive.reset(zip_open(target->c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    }

    [[nodiscard]] bool Usable() const { return archive != nullptr && !failed; }

    void Add(const std::filesystem::path& file, const std::string& name)
    {
        // A name given twice is packed once, with the first file.
        if (!Usable() || std::find(added.begin(), added.end(), name) != added.end())
            return;
        // The source only refers to the file, from its start to its end. The bytes are read at
        // zip_close, so the file must still be there then.
        zip_source_t* source = zip_source_file(archive.get(), file.c_str(), 0, -1);
        if (!source) {
            failed = true;
            return;
        }
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it
            // still has to be freed here.
            zip_source_free(source);
            failed = true;
            return;
        }
        // The entry is already in the archive at this point, so a failure marks the whole archive
        // unusable; otherwise Close would write the entry unencrypted.
        if (!secret.empty()
            && zip_file_set_encryption(archive.get(), static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, secret.c_str())
                   != 0) {
            failed = true;
            return;
        }
        added.push_back(name);
    }

    [[nodiscard]] bool Close()
    {
        // An archive without entries counts as a failure. zip_close frees the handle only when it
        // succeeds; after a failure the holder still owns it and discards it.
        if (!Usable() || added.empty() || zip_close(archive.get()) != 0)
            return false;
        static_cast<void>(archive.release());  // closed: nothing left to discard
        return true;
    }

private:
    std::string secret;
    ZipHolder archive;
    std::vector<std::string> added;
    bool failed = false;
};

}  // namespace

// Names that cannot be joined to the folder or are not regular files are skipped, so true means
// that at least one file was packed, not that all were found.
bool WriteArchive(std::string_view archivePath, std::string_view folder, std::span<const std::string> names,
                  std::string_view password)
{
    NewArchive archive(archivePath, password);
    for (const std::string& name : names) {
        const auto file = fs::Join(folder, name);
        if (file && std::filesystem::is_regular_file(*file))
            archive.Add(*file, name);
    }
    return archive.Close();
}

// A single file is stored under its own name, a folder's files under the folder's name: packing
// `plan` with `sub/a.txt` in it gives the entry `plan/sub/a.txt`. Anything else adds nothing, and
// Close then returns false.
bool PackPath(std::string_view sourcePath, std::string_view archivePath, std::string_view password)
{
    const auto source = fs::Resolve(sourcePath);
    if (!source)
        return false;
    NewArchive archive(archivePath, password);
    const std::string top = source->filename().string();
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(*source, ec))) {
        archive.Add(*source, top);
    } else if (std::filesystem::is_directory(std::filesystem::symlink_status(*source, ec))) {
        // Sorted, so the same folder always packs in the same order.
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(*source, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // is_regular_file follows links, so links need their own test; without it a linked
            // file from outside the folder would be packed too. Empty folders leave no entry.
            if (it->is_regular_file(ec) && !it->is_symlink(ec))
                files.push_back(it->path());
        }
        // A folder that could not be walked to its end gives no archive at all: the return
        // discards what was gathered.
        if (ec)
            return false;
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files)
            archive.Add(file, top + "/" + file.lexically_relative(*source).generic_string());
    }
    return archive.Close();
}

// `ok` is set only when every pass has succeeded. If the last pass fails, `files` names the
// entries already put in place.
Extraction ExtractArchive(std::string_view archivePath, std::string_view targetFolder, std::string_view password)
{
    Extraction result;
    const auto source = fs::Resolve(archivePath);
    if (!source) {
        result.error = "no archive";
        return result;
    }
    int error = 0;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, so a damaged archive can be turned
    // away here with the same error as a file of another kind.
    ZipHolder archive(zip_open(source->c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        result.error = "not an archive";
        return result;
    }
    const std::string secret(password);
    if (!secret.empty())
        zip_set_default_password(archive.get(), secret.c_str());

    std::optional<std::vector<PendingEntry>> pending = PlanEntries(archive.get(), targetFolder, result.error);
    const auto folder = fs::Resolve(targetFolder);
    if (!pending || !folder) {
        // PlanEntries leaves its own reason when it fails; an empty one means that the target
        // folder did not resolve.
        if (result.error.empty())
            result.error = "no target folder";
        return result;
    }
    // Declared after `pending`, so it is destroyed first, while the entries it walks through still
    // exist.
    const StagedFiles staged(*pending);
    // All files are unpacked before the first rename, so a bad entry at the end of the archive
    // does not leave the earlier ones in place.
    for (PendingEntry& entry : *pending) {
        if (!entry.folder && !StageEntry(archive.get(), *folder, entry, result.error))
            return result;
    }

    for (PendingEntry& entry : *pending) {
        // A file's parent folder is made here as well, because an archive need not have entries
        // for its folders.
        const std::filesystem::path entryFolder = entry.folder ? entry.target : entry.target.parent_path();
        if (!fs::CreateFolder(entryFolder.string())) {
            result.error = "cannot make folder for " + entry.name;
            return result;
        }
        if (entry.folder)
            continue;
        // rename replaces a file of that name and never follows a link there.
        if (::rename(entry.staged.c_str(), entry.target.c_str()) != 0) {
            result.error = "cannot write " + entry.name;
            return result;
        }
        // The temporary name no longer exists, so the clean-up must not try it.
        entry.staged.clear();
        // The entry's own time, so the newest file of a package is the one its maker saved last.
        if (entry.modified) {
            const timespec times[2] = {{*entry.modified, 0}, {*entry.modified, 0}};
            // Sets both the access and the modification time. A failure is ignored, as the
            // contents are already in place.
            static_cast<void>(::utimensat(AT_FDCWD, entry.target.c_str(), times, 0));
        }
        result.files.push_back(entry.name);
    }
    result.ok = true;
    return result;
}

}  // namespace platform::archive
