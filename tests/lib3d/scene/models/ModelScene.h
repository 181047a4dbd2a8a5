// A null-driver scene with the controller's lists for the node builders, and a model loader
// that makes a unit box node (x and z from -0.5 to 0.5, y from 0 to 1) named by the path.
#pragma once

#include "lib3d/frame/NodeSize.h"
#include "lib3d/scene/NodeBuildScene.h"
#include "tests/lib3d/scene/MeshColour.h"
#include "tests/lib3d/scene/NullScene.h"

#include <string>
#include <utility>
#include <vector>

namespace lib3d::test {

class ModelScene : public NullScene {
protected:
    NodeBuildScene Target()
    {
        NodeBuildScene target(Scene(), nodeList, lights, mainLight);
        target.lightPresets = presets;
        target.services.loadModel = [this](std::string_view path) -> irr::scene::ISceneNode* {
            loaded.emplace_back(path);
            if (failLoading)
                return nullptr;
            irr::scene::ISceneNode* node = AddBox({-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f});
            node->setName(std::string(path).c_str());
            return node;
        };
        target.services.setNodeSize = [](irr::scene::ISceneNode& node, const irr::core::vector3df& size) {
            ScaleNodeToFit(node, node.getBoundingBox(), size);
        };
        return target;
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

    std::vector<irr::scene::ISceneNode*> nodeList;
    SceneLightList lights;
    irr::scene::ILightSceneNode* mainLight = nullptr;
    std::vector<LightPreset> presets;
    std::vector<std::string> loaded;
    bool failLoading = false;
};

}  // namespace lib3d::test
