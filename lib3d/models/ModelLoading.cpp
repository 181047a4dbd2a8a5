// Model files made into scene nodes: the reader by file name, the node, its materials and its
// companion material file.
#include "lib3d/models/ModelLoading.h"

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/formats/Material3dsNames.h"
#include "lib3d/formats/ModelNodeSetup.h"
#include "lib3d/formats/QvmMaterialFile.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/MeshFileNames.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/ShadowNodes.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/MeshNode.h"
#include "quvavr/MeshType.h"
#include "quvavr/NodeFields.h"

#include <IMeshCache.h>
#include <ISceneManager.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace lib3d {
namespace {

namespace fs = platform::fs;
using quvavr::IrrPtr;
using AnimatedMeshPtr = IrrPtr<irr::scene::IAnimatedMesh>;
using irr::core::vector3df;

void Show(const std::string& text)
{
    platform::ui::MessageBox(text, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Information);
}

// Which loaders a model file goes to.
enum class Loaders {
    Models,      // LoadModelNode: ".c3d", ".z3d", ".c2d", else the engine
    MeshSwitch,  // LoadModelMeshNode: ".c3d", ".z3d", else the engine
};

AnimatedMeshPtr ReadEngineMesh(irr::scene::ISceneManager& scene, std::string_view path)
{
    const std::optional<std::filesystem::path> file = platform::fs::Resolve(path);
    if (!file)
        return {};
    const std::string name = file->string();
    // A mesh the engine read before comes from its cache without opening the file, so the
    // file need not be looked at again: a scene build asks for the same media pieces
    // thousands of times, and each look at the disk costs more than the rest of the load.
    if (irr::scene::IAnimatedMesh* cached = scene.getMeshCache()->getMeshByName(name.c_str()))
        return AnimatedMeshPtr::Grab(cached);
    std::error_code ec;
    // The engine's loaders would wait on a FIFO for good or read a device without end.
    if (!std::filesystem::is_regular_file(*file, ec))
        return {};
    return AnimatedMeshPtr::Grab(scene.getMesh(name.c_str()));
}

// The mesh of the model file by the lower-case file name; a reader's exception goes on.
AnimatedMeshPtr ReadModelMesh(const ModelLoadScene& scene, std::string_view path, const std::string& fileName,
                              Loaders loaders)
{
    DocumentMeshCache cache(scene.document);
    MeshReadContext context;
    context.cache = &cache;
    context.alwaysReload = scene.alwaysReload;
    context.services = ModelMaterialServices(&scene.engine);
    if (fs::HasExtension(fileName, ".c3d"))
        return ReadBinaryMesh(path, context);
    if (fs::HasExtension(fileName, ".z3d"))
        return ReadBinaryMeshZ3d(path, context);
    if (loaders == Loaders::Models && fs::HasExtension(fileName, ".c2d"))
        return ReadBinaryMeshWithTextures(path, context);
    return ReadEngineMesh(scene.engine.Scene(), path);
}

struct Placement {
    vector3df position{0, 0, 0};
    vector3df rotation{0, 0, 0};
    std::optional<vector3df> size;  // scaled to it at once
};

// The material names in the 3DS file of the mesh. A big flat places the same wall end thousands
// of times: the file is read once per mesh and scene.
const std::vector<std::string>& MaterialNamesOf3ds(SceneDocument& document, irr::scene::IMesh& mesh,
                                                   std::string_view path)
{
    for (const ModelMaterialNames& known : document.modelMaterialNames)
        if (known.mesh.get() == &mesh)
            return known.names;
    std::vector<std::string> names;
    if (const auto bytes = platform::fs::ReadFile(path))
        names = Read3dsMaterialNames(*bytes);
    document.modelMaterialNames.push_back({IrrPtr<irr::scene::IMesh>::Grab(&mesh), std::move(names)});
    return document.modelMaterialNames.back().names;
}

// The engine's 3DS loader drops the material names; the material panel lists the sub-objects by
// them, so they are read from the file when it holds one per buffer.
void NameMaterialsFrom3ds(SceneDocument& document, quvavr::MeshNode& node, irr::scene::IMesh& mesh,
                          std::string_view path)
{
    if (!fs::HasExtension(path, ".3ds"))
        return;
    const std::vector<std::string>& names = MaterialNamesOf3ds(document, mesh, path);
    const std::span<quvavr::SMaterial> materials = node.Materials();
    if (names.size() != materials.size())
        return;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (materials[i].MaterialName.empty())
            materials[i].MaterialName = names[i];
    }
}

// Steps common to every loader once the mesh is there: the node, its materials, its turn and its
// name.
quvavr::MeshNode* MakeModelNode(const ModelLoadScene& scene, irr::scene::IAnimatedMesh& mesh,
                                std::string_view path, const Placement& placement)
{
    // A mesh of the system's readers is shown whole, so that its tag and records stay in reach
    // from the node; any other animated mesh by its first frame.
    irr::scene::IMesh* shown = dynamic_cast<quvavr::SystemMesh*>(&mesh) ? &mesh : mesh.getMesh(0);
    quvavr::MeshNode* node = quvavr::AddMeshNode(scene.engine.Scene(), shown, nullptr, 1,
                                                 placement.position, placement.rotation);
    if (!node)
        return nullptr;
    // SetNodeSizeExcluding: a new node has no "Info" and so no buffers to leave out.
    if (placement.size)
        ScaleNodeToFit(*node, node->getBoundingBox(), *placement.size);

    SetUpModelNode(*node, shown);
    node->setName(std::string(path).c_str());
    NameMaterialsFrom3ds(scene.document, *node, *shown, path);
    return node;
}

irr::scene::ISceneNode* LoadModel(const ModelLoadScene& scene, std::string_view path, const Placement& placement)
{
    if (!platform::fs::Exists(path))
        return nullptr;
    const std::string fileName = LowerAscii(GetFileNamePart(path));
    AnimatedMeshPtr mesh;
    try {
        mesh = ReadModelMesh(scene, path, fileName, Loaders::Models);
    } catch (const std::exception&) {
        Show("模型文件读取错误。");
    }
    if (!mesh) {
        Show(fileName + "模型文件读取错误。"
             + (fs::HasExtension(fileName, ".x") ? "重新加载场景可能可以解决。" : ""));
        return nullptr;
    }
    quvavr::MeshNode* node = MakeModelNode(scene, *mesh, path, placement);
    if (!node)
        return nullptr;

    const std::string companion = CompanionMaterialPath(path);
    if (platform::fs::Exists(companion))
        LoadMaterialFile(node, companion, ModelMaterialServices(&scene.engine));
    else if (scene.sceneType == 0 && fs::HasExtension(fileName, ".c3d"))
        (void)WriteMaterialFile(node, companion);  // a failure has been shown
    return node;
}

}  // namespace

irr::scene::IMesh* DocumentMeshCache::FindCachedMesh(std::string_view name)
{
    return FindInMeshList(document.meshCache, name);
}

void DocumentMeshCache::AddCachedMesh(std::string name, irr::scene::IMesh* mesh)
{
    document.meshCache.push_back({std::move(name), IrrPtr<irr::scene::IMesh>::Grab(mesh)});
}

MaterialTextServices ModelMaterialServices(quvavr::EngineDevice* engine)
{
    MaterialTextServices services;
    if (!engine)
        return services;
    services.driver = &engine->Driver();
    services.resolveTextureFile = [](std::string_view name) { return ResolveTextureFile(name); };
    services.attachShadow = [](irr::scene::ISceneNode& node, int kind) { (void)AttachShadowNode(&node, kind); };
    return services;
}

irr::scene::ISceneNode* LoadModelNode(const ModelLoadScene& scene, std::string_view path)
{
    return LoadModel(scene, path, {});
}

irr::scene::ISceneNode* LoadModelNodeAt(const ModelLoadScene& scene, std::string_view path,
                                        const vector3df& position, const vector3df& rotation, const vector3df& size)
{
    return LoadModel(scene, path, {position, rotation, size});
}

irr::scene::ISceneNode* LoadModelMeshNode(const ModelLoadScene& scene, std::string_view path)
{
    if (!platform::fs::Exists(path))
        return nullptr;
    const std::string fileName = LowerAscii(GetFileNamePart(path));
    const AnimatedMeshPtr mesh = ReadModelMesh(scene, path, fileName, Loaders::MeshSwitch);
    if (!mesh) {
        Show("不可辨认的文件类型。");
        return nullptr;
    }
    quvavr::MeshNode* node = MakeModelNode(scene, *mesh, path, {});
    if (!node)
        return nullptr;
    const std::string companion = CompanionMaterialPath(path);
    if (platform::fs::Exists(companion))
        LoadMaterialFile(node, companion, ModelMaterialServices(&scene.engine));
    return node;
}

}  // namespace lib3d
