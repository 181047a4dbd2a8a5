// Model packages: preparing a model's files beside the archive, and ZIP archives through libzip.
#include "lib3d/formats/ModelPackage.h"

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/frame/PathText.h"
#include "platform/fs/FileIo.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/text/Encoding.h"
#include "quvavr/NodeFields.h"

#include <ITexture.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace lib3d {
namespace {

namespace fs = platform::fs;

struct PackageKind {
    std::string_view archiveExtension;
    std::string_view meshExtension;
    bool (*writeMesh)(std::string_view path, irr::scene::ISceneNode* node);
    bool secondPictures;
};

constexpr PackageKind Qvp{".qvp", ".c3d", &WriteBinaryMesh, true};
constexpr PackageKind Zxp{".zxp", ".z3d", &WriteBinaryMeshZ3d, false};

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHolder = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::string InFolder(std::string_view folder, std::string_view name)
{
    return std::string(folder) + "\\" + std::string(name);
}

std::string PicturePath(const irr::video::ITexture* texture)
{
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

// Copies a material's picture beside the archive and lists its file name (listed even when the
// copy failed: the archive then leaves it out).
void AddPicture(std::string_view picture, std::string_view modelFolder, std::string_view folder,
                std::vector<std::string>& names)
{
    const std::string fileName(fs::FileNameOf(picture));
    if (fileName.empty())
        return;
    const std::string source = fs::Exists(picture) ? std::string(picture) : InFolder(modelFolder, fileName);
    if (const auto target = fs::Join(folder, fileName); target && fs::Exists(source))
        static_cast<void>(fs::CopyFile(source, target->string(), fs::IfExists::Fail));
    names.push_back(fileName);
}

ModelPackageResult Export(const PackageKind& kind, std::string_view path, irr::scene::ISceneNode* node, bool nodeFile,
                          std::string_view password)
{
    ModelPackageResult result;
    if (!node)
        return result;
    const std::string base = GetFileBaseName(path);
    std::string folder = GetFolderPart(path);
    if (folder.empty())
        folder = ".";
    const std::string archive = InFolder(folder, base + std::string(kind.archiveExtension));
    const std::string mesh = base + std::string(kind.meshExtension);

    if (fs::Exists(archive))
        static_cast<void>(fs::DeleteFile(archive));
    if (!nodeFile && !fs::Exists(InFolder(folder, mesh)))
        static_cast<void>(kind.writeMesh(InFolder(folder, mesh), node));

    for (const std::string_view extension : {".png", ".qvw", ".dwg"}) {
        if (std::string name = base + std::string(extension); fs::Exists(InFolder(folder, name))) {
            result.names.push_back(std::move(name));
            break;
        }
    }
    if (std::string name = base + ".qvm"; fs::Exists(InFolder(folder, name)))
        result.names.push_back(std::move(name));

    const std::string modelFolder = GetFolderPart(node->getName());
    for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
        if (material.Texture1)
            AddPicture(PicturePath(material.Texture1), modelFolder, folder, result.names);
        if (kind.secondPictures && material.Texture2)
            AddPicture(PicturePath(material.Texture2), modelFolder, folder, result.names);
    }

    result.names.push_back(nodeFile ? GetFileNamePart(node->getName()) : mesh);
    result.written = WritePackageArchive(archive, folder, result.names, password);
    return result;
}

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
    return utf8.ok() ? std::move(utf8.text) : std::string(strict);
}

struct PendingEntry {
    std::filesystem::path target;
    std::string name;
    bool folder = false;
    zip_uint64_t index = 0;
    zip_uint64_t size = 0;        // as the archive declares it
    std::filesystem::path staged;  // the unpacked bytes, beside the target folder's other files
};

// Staged files not yet renamed to their names go on every path out.
class StagedFiles {
public:
    explicit StagedFiles(std::vector<PendingEntry>& entries) : entries(entries) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles()
    {
        std::error_code ec;
        for (const PendingEntry& entry : entries)
            if (!entry.staged.empty())
                std::filesystem::remove(entry.staged, ec);
    }

private:
    std::vector<PendingEntry>& entries;
};

// Every name checked and every size added up before a byte is written. The library fills the
// target folder on its own: a link at an entry's name is refused, never written through.
std::optional<std::vector<PendingEntry>> PlanEntries(zip_t* archive, std::string_view targetFolder,
                                                     std::string& error)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<zip_uint64_t>(count) > MaxPackageEntries) {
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
        if (!target || std::filesystem::is_symlink(std::filesystem::symlink_status(*target, ec))) {
            error = "refused name: " + entry.name;
            return std::nullopt;
        }
        entry.target = *target;
        entry.folder = !entry.name.empty() && fs::IsSeparator(entry.name.back());
        if (!entry.folder) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
                error = "cannot read " + entry.name + ": " + zip_strerror(archive);
                return std::nullopt;
            }
            entry.size = stat.size;
            total += std::min<zip_uint64_t>(stat.size, MaxPackageBytes + 1);
            if (total > MaxPackageBytes) {
                error = "too large: more than " + std::to_string(MaxPackageBytes) + " bytes";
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
    const std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(archive, entry.index, 0));
    if (!file) {
        error = "cannot read " + entry.name + ": " + zip_strerror(archive);
        return false;
    }
    std::optional<fs::NewFile> staged = fs::CreateFileBeside(folder / ".unpacking");
    if (!staged) {
        error = "cannot write " + entry.name;
        return false;
    }
    entry.staged = staged->path;
    zip_uint64_t written = 0;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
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
    if (::fsync(staged->descriptor.Get()) != 0 || !staged->descriptor.Close()) {
        error = "cannot write " + entry.name;
        return false;
    }
    return true;
}

}  // namespace

ModelPackageResult ExportModelPackage(std::string_view path, irr::scene::ISceneNode* node, bool nodeFile,
                                      std::string_view password)
{
    return Export(Qvp, path, node, nodeFile, password);
}

ModelPackageResult ExportModelPackageZxp(std::string_view path, irr::scene::ISceneNode* node, bool nodeFile,
                                         std::string_view password)
{
    return Export(Zxp, path, node, nodeFile, password);
}

bool WritePackageArchive(std::string_view archivePath, std::string_view folder, std::span<const std::string> names,
                         std::string_view password)
{
    if (!password.empty() && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        return false;
    const auto target = fs::ResolveForCreate(archivePath);
    if (!target)
        return false;
    int error = 0;
    ZipHolder archive(zip_open(target->c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive)
        return false;
    const std::string secret(password);
    std::vector<std::string> added;
    for (const std::string& name : names) {
        if (std::find(added.begin(), added.end(), name) != added.end())
            continue;
        const auto file = fs::Join(folder, name);
        if (!file || !fs::Exists(file->string()))
            continue;
        zip_source_t* source = zip_source_file(archive.get(), file->c_str(), 0, -1);
        if (!source)
            return false;
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        if (!secret.empty()
            && zip_file_set_encryption(archive.get(), static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, secret.c_str())
                   != 0)
            return false;
        added.push_back(name);
    }
    if (added.empty())
        return false;
    if (zip_close(archive.get()) != 0)
        return false;
    static_cast<void>(archive.release());  // closed: nothing left to discard
    return true;
}

PackageExtraction ExtractModelPackage(std::string_view archivePath, std::string_view targetFolder,
                                      std::string_view password)
{
    PackageExtraction result;
    const auto source = fs::Resolve(archivePath);
    if (!source) {
        result.error = "no archive";
        return result;
    }
    int error = 0;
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
        if (result.error.empty())
            result.error = "no target folder";
        return result;
    }
    const StagedFiles staged(*pending);
    for (PendingEntry& entry : *pending) {
        if (!entry.folder && !StageEntry(archive.get(), *folder, entry, result.error))
            return result;
    }

    for (PendingEntry& entry : *pending) {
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
        entry.staged.clear();
        result.files.push_back(entry.name);
    }
    result.ok = true;
    return result;
}

}  // namespace lib3d
