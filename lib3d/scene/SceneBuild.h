// What every scene builder works with: the scene document it builds into, the engine scene, the
// settings of the build, and the scene host for what lives outside the scene layer (model
// loading, node sizing, selection, host events, the view, the floor under a point, casings).
#pragma once

#include "lib3d/scene/LightPresets.h"
#include "lib3d/scene/ModelFileCache.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneHost.h"
#include "lib3d/scene/WireOutlines.h"

#include <ICameraSceneNode.h>
#include <IMesh.h>
#include <ISceneManager.h>
#include <ISceneNode.h>
#include <dimension2d.h>
#include <vector3d.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lib3d {

// A node whose plan object was renamed, with its previous plan name (`NameChangeList`).
struct NamedEntry {
    irr::scene::ISceneNode* node = nullptr;
    std::string text;
};

struct SceneBuild {
    SceneDocument& document;
    irr::scene::ISceneManager& scene;
    SceneHost& services;
    std::string moduleFolder{};  // the program folder, "\media\..." below it
    float cameraFov = 45.0f;     // degrees
    bool matLightByLast = false;  // MatLightByLast of the scene description
    bool lastSceneKept = false;   // the node records of the scene left last are there to restore
    std::span<const LightPreset> lightPresets{};
    std::vector<NamedEntry> nameChangeList{};  // the renamed plan objects of this build
    ModelFileCache modelFiles{};               // the model files that names found in this build
    std::unordered_set<std::string> missingMedia{};  // media model paths that gave no node in this build
    // Pieces this build decided not to make that earlier releases made and took out at its end
    // (the end pieces of walls that meet): counted names of later nodes still count them, so a
    // scene's node names stay what stored scene texts and hosts know.
    std::size_t unmadePieces = 0;

    // `AddToNodeList`: the one way a builder lists a new node.
    void AddToNodeList(irr::scene::ISceneNode* node) { document.nodeList.push_back(node); }
    // The number in a counted node name (CountedName).
    [[nodiscard]] std::size_t NameCount() const { return document.nodeList.size() + unmadePieces; }
    [[nodiscard]] WireOutlineSettings OutlineSettings() const { return {document.wireState, moduleFolder}; }
};

// The value of `key` in the document's GsetData ("" when it has none).
[[nodiscard]] std::string GlobalSetting(const SceneBuild& build, std::string_view key);

// `word` followed by the decimal count, as builders name their nodes.
[[nodiscard]] std::string CountedName(std::string_view word, std::size_t count);

// The picture (LoadTextureFile) on every material slot of the node; a picture that cannot be
// loaded leaves the slots without one.
void SetTextureOnAllSlots(irr::scene::ISceneNode* node, std::string_view path);

// AddWireOutline with the document's wireState and the program folder.
void AddNodeOutline(SceneBuild& build, irr::scene::ISceneNode* node);

// Keeps a mesh of the current scene in the document's mesh cache (under an empty name).
void CacheSceneMesh(SceneDocument& document, irr::scene::IMesh* mesh);

// A node group of the nodes under the name appended to the document's groups (when
// `CreateNodeGroup` makes one).
void GroupNodes(SceneDocument& document, std::span<irr::scene::ISceneNode* const> nodes, std::string_view name);

}  // namespace lib3d
