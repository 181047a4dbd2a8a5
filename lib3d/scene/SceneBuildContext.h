// What the room, ceiling, light-band and cornice builders read and change of the scene
// controller, and the services of the layers above the scene that they call. The controller
// fills one from its members for each build; every reference must outlive the calls it is
// handed to. A service left empty makes its step do nothing.
#pragma once

#include "lib3d/frame/ListParsers.h"
#include "lib3d/scene/NodeBuildScene.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/WireOutlines.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <IMesh.h>
#include <ISceneManager.h>
#include <ISceneNode.h>
#include <ITexture.h>
#include <SColor.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// A node whose plan object was renamed, with its previous plan name (`NameChangeList`).
struct NamedEntry {
    irr::scene::ISceneNode* node = nullptr;
    std::string text;
};

struct SceneBuildServices {
    // `ApplyMaterialSummary` (the decoded text of a "...mat3d" key).
    std::function<void(irr::scene::ISceneNode* node, std::string_view summary)> applyMaterialSummary;
    // Keeps a mesh of the current scene (the controller's meshCache, under an empty name).
    std::function<void(irr::scene::IMesh* mesh)> cacheSceneMesh;
};

struct SceneBuildContext {
    irr::scene::ISceneManager& scene;
    std::vector<irr::scene::ISceneNode*>& nodeList;
    std::vector<irr::scene::ISceneNode*>& structureList;
    std::vector<NamedEntry>& nameChangeList;
    SceneLightList& lights;
    std::vector<irr::scene::ICameraSceneNode*>& list3;  // the rooms' main cameras
    std::vector<irr::scene::ICameraSceneNode*>& list4;  // the rooms' top cameras
    irr::scene::ICameraSceneNode*& mainCamera;
    irr::scene::ICameraSceneNode*& topCamera;
    irr::scene::ILightSceneNode*& mainLight;
    irr::scene::ISceneNode*& floorNode;
    float& floorTextureRotation;
    // The shared light-band texture, made on first use; the controller forgets it with the scene.
    irr::video::ITexture*& lightBandTexture;
    WireOutlineStore& outlines;
    std::string globalSettingsText;   // "GsetData" record, "" when the scene has none
    std::string ceilingSettingsText;  // "GceilData" record
    std::string moduleFolder;         // the program folder, system form
    int wireState = 0;
    int sceneMode = 0;
    int ceilingEdgeMode = 0;
    float ceilingEdgeHeight = 27.0f;
    float cameraFov = 45.0f;  // degrees
    SceneBuildServices services;
    // The model builders' view of the same scene, for grid-light fixtures and downlights; null:
    // none are placed.
    NodeBuildScene* nodes = nullptr;

    // `AddToNodeList`: the one way a builder lists a new node.
    void AddToNodeList(irr::scene::ISceneNode* node) { nodeList.push_back(node); }
    [[nodiscard]] WireOutlineSettings OutlineSettings() const { return {wireState, moduleFolder}; }
};

}  // namespace lib3d
