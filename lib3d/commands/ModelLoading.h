// `CSceneController::LoadModelNode` and its variants: model files made into scene nodes with
// their materials, their companion material files and the selection. The library's own mesh
// files are read by its readers (kept in the controller's mesh cache), every other model by the
// engine's mesh loader. Paths are the system's path texts.
#pragma once

#include "lib3d/formats/MeshCache.h"
#include "lib3d/frame/CSceneController.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <string_view>

namespace lib3d {

// The controller's `meshCache` as the mesh readers see it.
class ControllerMeshCache final : public MeshCache {
public:
    explicit ControllerMeshCache(CSceneController& controller) : controller(controller) {}
    [[nodiscard]] irr::scene::IMesh* FindCachedMesh(std::string_view name) override;
    void AddCachedMesh(std::string name, irr::scene::IMesh* mesh) override;

private:
    CSceneController& controller;
};

// What material texts and mesh records need of the library: the controller's driver,
// ResolveTextureFile and AttachShadowNode. Empty services without a device.
[[nodiscard]] MaterialTextServices ModelMaterialServices(CSceneController& controller);

// `CSceneController::LoadModelNode`: a mesh node (engine id 1) of the model under the scene root,
// its materials lit and given an emissive colour of at least (50, 50, 50), turned -90 degrees
// about x for a mesh of type MeshTypeZUp, named by the path as given, made the selection (the
// former one becomes the previous selection, and the multi-selection is emptied). An existing
// companion ".qvm" is applied; without one, a ".c3d" model of a plan scene (scene type 0) gets
// one written from its materials. Null for a missing file (silently) and for a model that cannot
// be read: "模型文件读取错误。" after a reader failed with an exception, then the lower-case
// file name + "模型文件读取错误。" (+ "重新加载场景可能可以解决。" for ".x"). Not listed in
// nodeList: the caller lists it.
[[nodiscard]] irr::scene::ISceneNode* LoadModelNode(CSceneController& controller, std::string_view path);

// `LoadModelNodeAt`: as LoadModelNode, the node made at the position with the rotation (degrees)
// and scaled at once to the size (scene units, x y z); a MeshTypeZUp mesh still
// gets (-90, 0, 0).
[[nodiscard]] irr::scene::ISceneNode* LoadModelNodeAt(CSceneController& controller, std::string_view path,
                                                      const irr::core::vector3df& position,
                                                      const irr::core::vector3df& rotation,
                                                      const irr::core::vector3df& size);

// `LoadModelMeshNode`: as LoadModelNode with the loader that ModelReaderSwitch picks: ".c3d"
// and ".z3d" by the library's readers, anything else (".c2d" too) by the engine. A model that
// gives no mesh shows "不可辨认的文件类型。"; a reader's exception reaches the caller. An
// existing companion is applied, none is ever written.
[[nodiscard]] irr::scene::ISceneNode* LoadModelMeshNode(CSceneController& controller, std::string_view path);

}  // namespace lib3d
