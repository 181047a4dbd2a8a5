// What the wall, skirting and room-shell builders need of the scene controller: its scene, its
// node lists, lights, outlines and settings, and the services that live above the scene layer
// (model loading, material summaries, the mesh cache, selection, node groups). The
// controller fills one for each build; a service left empty leaves its step out.
#pragma once

#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/WireOutlines.h"

#include <IMesh.h>
#include <ISceneManager.h>
#include <ISceneNode.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lib3d {

struct WallBuildServices {
    // CSceneController::LoadModelNode: the model file (a path text of the system) as a new node
    // named by the path, not listed; null when it cannot be loaded.
    std::function<irr::scene::ISceneNode*(std::string_view path)> loadModelNode;
    // ApplyMaterialSummary (a decoded skirting text).
    std::function<void(irr::scene::ISceneNode* node, std::string_view summary)> applyMaterialSummary;
    // Keeps a built mesh in the controller's mesh cache under an empty name.
    std::function<void(irr::scene::IMesh& mesh)> cacheMesh;
    // CSceneController::SetSelectedNode.
    std::function<void(irr::scene::ISceneNode* node)> selectNode;
    // CreateNodeGroup of the nodes under the name, the group appended to NodeGroupList.
    std::function<void(std::span<irr::scene::ISceneNode* const> nodes, std::string_view name)> groupNodes;
};

struct WallBuildContext {
    irr::scene::ISceneManager& scene;
    std::vector<irr::scene::ISceneNode*>& nodeList;       // every built node, in build order
    std::vector<irr::scene::ISceneNode*>& structureList;  // the room structure
    SceneLightList* lights = nullptr;                     // the controller's lights; null: no main light
    WireOutlineStore* outlines = nullptr;                 // the scene's outlines; null: none
    std::string moduleFolder{};                           // the program folder, "\media\..." below it
    std::string globalSettingsText{};                     // GsetData of the scene description
    int sceneMode = 0;
    int wireState = 0;
    bool matLightByLast = false;                          // MatLightByLast of the scene description
    WallBuildServices services{};
};

// The value of `key` in the context's GsetData ("" when it has none).
[[nodiscard]] std::string GlobalSetting(const WallBuildContext& context, std::string_view key);

// `word` followed by the decimal count, as builders name their nodes.
[[nodiscard]] std::string CountedName(std::string_view word, std::size_t count);

// The picture (LoadTextureFile) on every material slot of the node; a picture that cannot be
// loaded leaves the slots without one.
void SetTextureOnAllSlots(irr::scene::ISceneNode* node, std::string_view path);

// AddWireOutline with the context's wireState and program folder; nothing without a store.
void AddNodeOutline(const WallBuildContext& context, irr::scene::ISceneNode* node);

// An outline is registered under the name (false without a store).
[[nodiscard]] bool HasNamedOutline(const WallBuildContext& context, std::string_view name);

// The service called with the arguments when it is there.
template <class Service, class... Args>
void CallService(const Service& service, Args&&... args)
{
    if (service)
        service(std::forward<Args>(args)...);
}

}  // namespace lib3d
