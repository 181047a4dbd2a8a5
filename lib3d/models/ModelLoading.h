// Model files made into scene nodes with their materials and their companion material files.
// The library's own mesh files are read by its readers (kept in the document's mesh cache),
// every other model by the engine's mesh loader. Paths are the system's path texts. The
// controller makes a loaded node its selection (`CSceneController::LoadModelNode`).
#pragma once

#include "lib3d/formats/MeshCache.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneDocument.h"
#include "quvavr/EngineDevice.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <string_view>

namespace lib3d {

// The document's `meshCache` as the mesh readers see it.
class DocumentMeshCache final : public MeshCache {
public:
    explicit DocumentMeshCache(SceneDocument& document) : document(document) {}
    [[nodiscard]] irr::scene::IMesh* FindCachedMesh(std::string_view name) override;
    void AddCachedMesh(std::string name, irr::scene::IMesh* mesh) override;

private:
    SceneDocument& document;
};

// What material texts and mesh records need of the library: the engine's driver,
// ResolveTextureFile and AttachShadowNode. Empty services without a device.
[[nodiscard]] MaterialTextServices ModelMaterialServices(quvavr::EngineDevice* engine);

// Where a model is loaded: the scene's document and engine, and what of the controller's
// settings the loaders read.
struct ModelLoadScene {
    SceneDocument& document;
    quvavr::EngineDevice& engine;
    int sceneType = 0;          // a plan scene (0) gets companion files written for ".c3d" models
    bool alwaysReload = false;  // the controller's modelLoadOption: cached meshes are read again
};

// `LoadModelNode`: a mesh node (engine id 1) of the model under the scene root,
// its materials lit and given an emissive colour of at least (50, 50, 50), turned -90 degrees
// about x for a mesh of type MeshTypeZUp, named by the path as given, not yet selected. An existing
// companion ".qvm" is applied; without one, a ".c3d" model of a plan scene (scene type 0) gets
// one written from its materials. Null for a missing file (silently) and for a model that cannot
// be read: "模型文件读取错误。" after a reader failed with an exception, then the lower-case
// file name + "模型文件读取错误。" (+ "重新加载场景可能可以解决。" for ".x"). Not listed in
// nodeList: the caller lists it.
[[nodiscard]] irr::scene::ISceneNode* LoadModelNode(const ModelLoadScene& scene, std::string_view path);

// `LoadModelNodeAt`: as LoadModelNode, the node made at the position with the rotation (degrees)
// and scaled at once to the size (scene units, x y z); a MeshTypeZUp mesh still
// gets (-90, 0, 0).
[[nodiscard]] irr::scene::ISceneNode* LoadModelNodeAt(const ModelLoadScene& scene, std::string_view path,
                                                      const irr::core::vector3df& position,
                                                      const irr::core::vector3df& rotation,
                                                      const irr::core::vector3df& size);

// `LoadModelMeshNode`: as LoadModelNode with the loader that ModelReaderSwitch picks: ".c3d"
// and ".z3d" by the library's readers, anything else (".c2d" too) by the engine. A model that
// gives no mesh shows "不可辨认的文件类型。"; a reader's exception reaches the caller. An
// existing companion is applied, none is ever written.
[[nodiscard]] irr::scene::ISceneNode* LoadModelMeshNode(const ModelLoadScene& scene, std::string_view path);

}  // namespace lib3d
