// What the node builders need of the scene controller: its engine scene, the lists they add
// to, and the services of the layers above the scene construction, handed in as functions.
#pragma once

#include "lib3d/scene/LightPresets.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/WireOutlines.h"

#include <ILightSceneNode.h>
#include <ISceneManager.h>
#include <ISceneNode.h>
#include <vector3d.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace lib3d {

struct NodeBuildServices {
    // `CSceneController::LoadModelNode`: a new node, not yet listed, for the model file, or
    // null when there is none (the loader tells the user itself). Required by the model
    // builders.
    std::function<irr::scene::ISceneNode*(std::string_view path)> loadModel;
    // `SetNodeSize`: scales the node so that its box gets the extents (width, height, depth).
    // Required.
    std::function<void(irr::scene::ISceneNode& node, const irr::core::vector3df& size)> setNodeSize;
};

// The controller's state the builders work on; every reference must outlive the call.
struct NodeBuildScene {
    NodeBuildScene(irr::scene::ISceneManager& scene, std::vector<irr::scene::ISceneNode*>& nodeList,
                   SceneLightList& lights, irr::scene::ILightSceneNode*& mainLight)
        : scene(scene), nodeList(nodeList), lights(lights), mainLight(mainLight)
    {
    }

    irr::scene::ISceneManager& scene;
    std::vector<irr::scene::ISceneNode*>& nodeList;
    SceneLightList& lights;
    irr::scene::ILightSceneNode*& mainLight;
    std::span<const LightPreset> lightPresets;
    // The scene's wire outlines; null: models get none.
    WireOutlineStore* outlines = nullptr;
    int sceneMode = 0;
    int wireState = 0;
    NodeBuildServices services;
};

}  // namespace lib3d
