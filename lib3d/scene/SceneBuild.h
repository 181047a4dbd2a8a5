// What every scene builder works with: the scene document it builds into, the engine scene, the
// settings of the build, and one interface for the services that live outside the scene layer
// (model loading, node sizing, selection, host events, the view, the floor under a point,
// casings). The controller implements the services; tests fake them.
#pragma once

#include "lib3d/scene/walk/LightPresets.h"
#include "lib3d/scene/models/MissingModelCache.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/rooms/WireOutlines.h"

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

// A whole wardrobe of a plan ("整体衣柜"): its template, plan name and where and how large it
// stands.
struct CompositionRecord {
    std::string planName;            // "qv2dname"
    std::string xmlFile;             // "XmlFile"
    irr::core::vector3df position;   // scene units (-0.2 xpos, 0.01 zpos, 0.2 ypos)
    double rotation = 0.0;           // "rot", degrees
    double width = 0.0;              // mm: 20 * "width"
    double height = 0.0;             // mm: "zheight"
    double depth = 0.0;              // mm: 20 * "length"
};

class SceneBuildServices {
public:
    virtual ~SceneBuildServices() = default;

    // The model file (a path text of the system) as a new node named by the path, not listed;
    // null when it cannot be loaded (the loader tells the user itself).
    virtual irr::scene::ISceneNode* LoadModel(std::string_view path) = 0;
    // `SetNodeSize`: scales the node so that its box gets the extents (width, height, depth).
    virtual void SetNodeSize(irr::scene::ISceneNode& node, const irr::core::vector3df& size) = 0;
    // The controller's selection becomes the node.
    virtual void SelectNode(irr::scene::ISceneNode* node) = 0;
    // No node stays selected, and the host is told of the empty selection.
    virtual void ClearSelection() = 0;
    // Posts a host event text ("command=LoadProgress&Percent=..").
    virtual void PostHostEvent(std::string text) = 0;
    // Draws a frame of the scene as it stands.
    virtual void RenderFrame() = 0;
    // The view's size in pixels (0 by 0 before it has one).
    [[nodiscard]] virtual irr::core::dimension2di ViewSize() const = 0;
    // The camera's eye, target and field of view become those the view returns to.
    virtual void KeepInitialView(const irr::scene::ICameraSceneNode& camera) = 0;
    // The password of the model packages that the scene names.
    virtual void SetPackagePassword(std::string password) = 0;
    // `FindFloorUnderPoint`: the floor node under the point, or null.
    virtual irr::scene::ISceneNode* FindFloorUnderPoint(const irr::core::vector3df& point) = 0;
    // `CreateOpeningCasing`: the casing round a door or window node from the section file, the
    // frame width in scene units; null: no casing.
    virtual irr::scene::ISceneNode* CreateOpeningCasing(irr::scene::ISceneNode& opening, std::string_view sectionFile,
                                                        float frameWidth) = 0;
    // `CreateCasingNode` for an opening without a model: a door casing (open at the floor) for an
    // opening `width` by `height`, its section `casingWidth` by `sectionHeight`, at the origin and
    // not listed; null: no casing.
    virtual irr::scene::ISceneNode* CreateCasingNode(std::string_view sectionFile, float width, float height,
                                                     float casingWidth, float sectionHeight) = 0;
    // A plan's wardrobe, loaded from its template and kept to be realised when the walk is done;
    // nothing when the template does not load.
    virtual void AddComposition(const CompositionRecord& record) = 0;
    // `LoadSavedWardrobe`: a saved composition record rebuilt in the scene; its wall is the node
    // the lookup gives for the saved handle. False when nothing was realised.
    virtual bool LoadSavedComposition(std::string_view record,
                                      const std::function<irr::scene::ISceneNode*(int savedId)>& nodeBySavedId) = 0;
};

// A node whose plan object was renamed, with its previous plan name (`NameChangeList`).
struct NamedEntry {
    irr::scene::ISceneNode* node = nullptr;
    std::string text;
};

struct SceneBuild {
    SceneDocument& document;
    irr::scene::ISceneManager& scene;
    SceneBuildServices& services;
    std::string moduleFolder{};  // the program folder, "\media\..." below it
    float cameraFov = 45.0f;     // degrees
    bool matLightByLast = false;  // MatLightByLast of the scene description
    std::span<const LightPreset> lightPresets{};
    std::vector<NamedEntry> nameChangeList{};  // the renamed plan objects of this build
    MissingModelCache missingModels{};         // model names that found no file in this build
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
