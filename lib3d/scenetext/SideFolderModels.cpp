// The models of a save's side folder, each taken once.
#include "lib3d/scenetext/SideFolderModels.h"

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/formats/QvmMaterialFile.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scenetext/SceneTextNodeWriter.h"
#include "lib3d/scenetext/SideFolderSave.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <array>

namespace lib3d {
namespace {

namespace fs = platform::fs;

// The companions of a model that travel with it, each with the model's base name: its outline,
// plan picture and plan block. Its material file goes too, written from the node.
constexpr std::array ModelCompanions{".wir", ".png", ".qvw"};

// Copies into the side folder, under `base`, every companion that lies beside the model `loaded`,
// wherever that is; a companion that is a link out of its folder is left out (CopyIntoSideFolder).
// A name without a folder is a piece built in memory: nothing lies beside it.
void TakeCompanionsIntoSideFolder(std::string_view loaded, const std::string& base, std::string_view sideFolder)
{
    const std::string_view folder = fs::FolderOf(loaded);
    if (folder.empty())
        return;
    const std::string stem = std::string(folder) + "\\" + std::string(fs::RemoveExtension(fs::FileNameOf(loaded)));
    for (const char* extension : ModelCompanions)
        CopyIntoSideFolder(stem + extension, sideFolder, base + extension);
}

}  // namespace

std::string SideFolderModels::Take(irr::scene::ISceneNode& node, std::string_view loaded, std::string_view materials)
{
    const auto [at, first] = models_.try_emplace(std::string(loaded));
    Taken& taken = at->second;
    if (first)
        return TakeFirst(node, loaded, materials, taken);
    // The model and its companions are in the side folder, or claimed by another model's: only
    // the material file follows the piece.
    if (taken.copied)
        WriteMaterials(node, loaded, taken.fileName, materials, false);
    return taken.fileName;
}

// The files are copied from the folder as the node names it: lowered, its path could name a
// twin folder that differs only in case.
std::string SideFolderModels::TakeFirst(irr::scene::ISceneNode& node, std::string_view loaded,
                                        std::string_view materials, Taken& taken)
{
    const std::string fileName = LowerAscii(fs::FileNameOf(loaded));
    const std::string base(fs::RemoveExtension(fileName));
    // Models the viewer cannot keep as they are (.3ds, .x) travel as generated meshes, and so does
    // a model file that is a link out of its folder: the scene keeps what was read of it.
    const bool copyable = !fs::HasExtension(fileName, {".3ds", ".x"});
    if (!copyable || !fs::Exists(loaded) || fs::LeadsOutOfItsFolder(loaded)) {
        taken.fileName = base + ".c3d";
        const std::string meshPath = sideFolder_ + "\\" + taken.fileName;
        // The first node of a mesh name writes it; a mesh of an earlier save is written anew.
        if (fs::Join(sideFolder_, taken.fileName) && ClaimSideFile(meshPath))
            static_cast<void>(WriteBinaryMesh(meshPath, &node));
        TakeCompanionsIntoSideFolder(loaded, base, sideFolder_);
        return taken.fileName;
    }
    taken.fileName = fileName;
    taken.copied = true;
    CopyIntoSideFolder(loaded, sideFolder_, fileName);
    WriteMaterials(node, loaded, fileName, materials, true);
    TakeCompanionsIntoSideFolder(loaded, base, sideFolder_);
    return fileName;
}

// `always` for the first piece of a model: its file is written whatever it held before.
void SideFolderModels::WriteMaterials(irr::scene::ISceneNode& node, std::string_view loaded,
                                      const std::string& fileName, std::string_view materials, bool always)
{
    const std::string path = sideFolder_ + "\\" + std::string(fs::RemoveExtension(fileName)) + ".qvm";
    const auto [at, first] = materialFiles_.try_emplace(path);
    MaterialFile& file = at->second;
    // The same text from the same model: the file holds it already, and the pictures it names
    // were copied beside the model with it.
    if (!first && !always && file.loaded == loaded && file.materials == materials)
        return;
    if (!fs::Join(sideFolder_, fileName))
        return;
    file.loaded = loaded;
    file.materials = materials;
    static_cast<void>(WriteMaterialFile(&node, path));
}

}  // namespace lib3d
