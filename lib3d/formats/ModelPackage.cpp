// Model packages: preparing a model's files beside the archive; the archive itself is
// platform/archive's.
#include "lib3d/formats/ModelPackage.h"

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/records/PathText.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "quvavr/NodeFields.h"

#include <ITexture.h>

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
    return platform::archive::WriteArchive(archivePath, folder, names, password);
}

PackageExtraction ExtractModelPackage(std::string_view archivePath, std::string_view targetFolder,
                                      std::string_view password)
{
    return platform::archive::ExtractArchive(archivePath, targetFolder, password);
}

}  // namespace lib3d
