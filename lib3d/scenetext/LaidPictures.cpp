// Laid pictures taken from the laying folder into a saved scene's side folder.
#include "lib3d/scenetext/LaidPictures.h"

#include "lib3d/scene/MaterialTexturePaths.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scenetext/SideFolderSave.h"
#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

namespace lib3d {

namespace {

namespace fs = platform::fs;

// Where a path text lies on disk, for a file still to be written too.
std::optional<std::filesystem::path> Where(std::string_view path)
{
    if (auto resolved = fs::ResolveForCreateFolders(path))
        return resolved->lexically_normal();
    return std::nullopt;
}

bool InsideFolder(const std::optional<std::filesystem::path>& path, std::string_view folder)
{
    const std::optional<std::filesystem::path> root = Where(folder);
    if (!path || !root)
        return false;
    const auto [rootEnd, pathAt] = std::mismatch(root->begin(), root->end(), path->begin(), path->end());
    return rootEnd == root->end();
}

std::string LayingFolder()
{
    return fs::ProgramPath("\\temp\\pavork");
}

bool InLayingFolder(std::string_view file)
{
    return !file.empty() && InsideFolder(Where(std::string(fs::FolderOf(file))), LayingFolder());
}

// The copy of `file` in the side folder, or "" when it cannot be made.
std::string CopiedInto(std::string_view file, std::string_view sideFolder)
{
    const std::string target = std::string(sideFolder) + "\\" + std::string(fs::FileNameOf(file));
    if (!fs::Exists(file) || !MayCopySideFile(file) || !fs::CopyFile(file, target, fs::IfExists::Overwrite))
        return {};
    return target;
}

std::string DesignBeside(std::string_view picture)
{
    return std::string(fs::RemoveExtension(picture)) + ".pa";
}

}  // namespace

bool KeepsLaidPictures(std::string_view path)
{
    const std::optional<std::filesystem::path> at = Where(path);
    return at && !InsideFolder(at, fs::ProgramPath("\\autobackup")) && !InsideFolder(at, fs::ProgramPath("\\temp"))
           && !InsideFolder(at, fs::ProgramPath("\\temp.qv3d"));
}

bool CopiesLaidPictures(std::string_view path)
{
    return InsideFolder(Where(path), fs::ProgramPath("\\autobackup"));
}

void LaidPictureAdoption::Revert()
{
    for (SlotPicture& slot : pictures)
        slot.material->Texture1 = slot.picture;
    for (TableDesign& design : designs)
        design.entry->designFile = std::move(design.designFile);
    pictures.clear();
    designs.clear();
}

LaidPictureAdoption AdoptLaidPictures(const SceneWrite& scene, std::string_view sideFolder)
{
    LaidPictureAdoption adoption;
    irr::video::IVideoDriver* driver = scene.engine ? &scene.engine->Driver() : nullptr;
    for (irr::scene::ISceneNode* node : scene.document.nodeList) {
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
            const std::string picture = TexturePathOf(material.Texture1);
            if (!driver || !InLayingFolder(picture))
                continue;
            const std::string copy = CopiedInto(picture, sideFolder);
            if (copy.empty())
                continue;
            if (fs::Exists(DesignBeside(picture)))
                (void)CopiedInto(DesignBeside(picture), sideFolder);
            if (irr::video::ITexture* texture = LoadTextureFile(*driver, copy)) {
                adoption.pictures.push_back({&material, material.Texture1});
                material.Texture1 = texture;
            }
        }
    }
    for (FaceMaterialEntry& entry : scene.document.faceMaterialTable.entries) {
        if (!InLayingFolder(entry.designFile))
            continue;
        if (std::string copy = CopiedInto(entry.designFile, sideFolder); !copy.empty())
            adoption.designs.push_back({&entry, std::exchange(entry.designFile, std::move(copy))});
    }
    return adoption;
}

void EmptyLaidPictureFolder(const SceneDocument& document)
{
    std::set<std::filesystem::path> kept;
    const auto keep = [&](std::string_view file) {
        if (InLayingFolder(file)) {
            if (auto at = Where(file))
                kept.insert(*at);
        }
    };
    for (irr::scene::ISceneNode* node : document.nodeList) {
        for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
            const std::string picture = TexturePathOf(material.Texture1);
            keep(picture);
            if (!picture.empty())
                keep(DesignBeside(picture));
        }
    }
    for (const FaceMaterialEntry& entry : document.faceMaterialTable.entries)
        keep(entry.designFile);
    const std::string folder = LayingFolder();
    for (const fs::FolderEntry& file : fs::ListFolder(folder, "*")) {
        const std::string path = folder + "\\" + file.name;
        const std::optional<std::filesystem::path> at = Where(path);
        if (!file.isFolder && at && !kept.contains(*at))
            (void)fs::DeleteFile(path);
    }
}

}  // namespace lib3d
