// A scene node that runs a function whenever a frame draws it (never culled), to look at the
// scene's state in the middle of a frame: which nodes and lights are visible, which camera and
// view port are in force.
#pragma once

#include <ISceneManager.h>
#include <ISceneNode.h>

#include <functional>
#include <utility>

namespace lib3d::test {

class FrameProbeNode : public irr::scene::ISceneNode {
public:
    // Added to the scene's root, which keeps it alive; the pointer is lent.
    static FrameProbeNode* AddTo(irr::scene::ISceneManager& scene, std::function<void()> onDraw)
    {
        auto* node = new FrameProbeNode(scene, std::move(onDraw));
        node->drop();
        return node;
    }

    void OnRegisterSceneNode() override
    {
        if (IsVisible)
            SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
        ISceneNode::OnRegisterSceneNode();
    }
    void render() override { onDraw(); }
    const irr::core::aabbox3df& getBoundingBox() const override { return box; }

private:
    FrameProbeNode(irr::scene::ISceneManager& scene, std::function<void()> onDraw)
        : ISceneNode(scene.getRootSceneNode(), &scene, -1), onDraw(std::move(onDraw))
    {
        setAutomaticCulling(irr::scene::EAC_OFF);
    }

    std::function<void()> onDraw;
    irr::core::aabbox3df box{0, 0, 0, 0, 0, 0};
};

}  // namespace lib3d::test
