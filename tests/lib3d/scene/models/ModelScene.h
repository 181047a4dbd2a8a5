// A null-driver scene with a scene document for the node builders, and a model loader
// that makes a unit box node (x and z from -0.5 to 0.5, y from 0 to 1) named by the path.
#pragma once

#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/SceneBuild.h"
#include "tests/lib3d/scene/MeshColour.h"
#include "tests/lib3d/scene/NullScene.h"
#include "tests/support/FakeSceneServices.h"

#include <string>
#include <utility>
#include <vector>

namespace lib3d::test {

class ModelScene : public NullScene {
protected:
    // The one build context of the test, made on first use.
    SceneBuild& Target()
    {
        if (!build) {
            build = std::make_unique<SceneBuild>(
                SceneBuild{.document = document, .scene = Scene(), .services = services, .lightPresets = presets});
            services.loadModel = [this](std::string_view path) -> irr::scene::ISceneNode* {
                loaded.emplace_back(path);
                if (failLoading)
                    return nullptr;
                irr::scene::ISceneNode* node = AddBox({-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f});
                node->setName(std::string(path).c_str());
                return node;
            };
            services.setNodeSize = [](irr::scene::ISceneNode& node, const irr::core::vector3df& size) {
                ScaleNodeToFit(node, node.getBoundingBox(), size);
            };
        }
        return *build;
    }

    // The listed light of the node, or null.
    const SceneLight* LightOf(const irr::scene::ISceneNode* node) const
    {
        for (const SceneLight& light : lights) {
            if (light.node && light.node->getParent() == node)
                return &light;
        }
        return nullptr;
    }

    std::vector<LightPreset> presets;
    // The document holds nodes and lights: it goes before the engine (the base class's).
    SceneDocument document;
    std::vector<irr::scene::ISceneNode*>& nodeList = document.nodeList;
    SceneLightList& lights = document.lights;
    irr::scene::ILightSceneNode*& mainLight = document.mainLight;
    tests::support::FakeSceneServices services;
    std::unique_ptr<SceneBuild> build;
    std::vector<std::string> loaded;
    bool failLoading = false;
};

}  // namespace lib3d::test
