// Model packages: preparing a model's files beside the archive, and ZIP archives through libzip.
#include "lib3d/formats/ModelPackage.h"

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/frame/PathText.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/text/Encoding.h"
#include "quvavr/NodeFields.h"

#include <ITexture.h>
#include <zip.h>

#include <algorithm>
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

std::optional<std::string> ReadEntry(zip_t* archive, zip_uint64_t index)
{
    const std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(archive, index, 0));
    if (!file)
        return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

struct PendingEntry {
    std::filesystem::path target;
    std::string name;
    std::optional<std::string> bytes;  // none for a folder entry
};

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

    std::vector<PendingEntry> pending;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        PendingEntry entry;
        entry.name = EntryName(archive.get(), index);
        const auto target = fs::Join(targetFolder, entry.name);
        if (!target) {
            result.error = "refused name: " + entry.name;
            return result;
        }
        entry.target = *target;
        if (!entry.name.empty() && fs::IsSeparator(entry.name.back())) {
            pending.push_back(std::move(entry));
            continue;
        }
        entry.bytes = ReadEntry(archive.get(), index);
        if (!entry.bytes) {
            result.error = "cannot read " + entry.name + ": " + zip_strerror(archive.get());
            return result;
        }
        pending.push_back(std::move(entry));
    }

    for (const PendingEntry& entry : pending) {
        const std::filesystem::path folder = entry.bytes ? entry.target.parent_path() : entry.target;
        if (!fs::CreateFolder(folder.string())) {
            result.error = "cannot make folder for " + entry.name;
            return result;
        }
        if (entry.bytes && !fs::WriteFile(entry.target.string(), *entry.bytes)) {
            result.error = "cannot write " + entry.name;
            return result;
        }
        if (entry.bytes)
            result.files.push_back(entry.name);
    }
    result.ok = true;
    return result;
}

}  // namespace lib3d
