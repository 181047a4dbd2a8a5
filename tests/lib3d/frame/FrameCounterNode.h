// A scene node that counts the frames that draw the scene, to see which commands draw one.
#pragma once

#include <ISceneManager.h>
#include <ISceneNode.h>

namespace lib3d::test {

class FrameCounterNode : public irr::scene::ISceneNode {
public:
    // Added to the scene's root, which keeps it alive; the pointer is lent.
    static FrameCounterNode* AddTo(irr::scene::ISceneManager& scene)
    {
        auto* node = new FrameCounterNode(scene);
        node->drop();
        return node;
    }

    void OnRegisterSceneNode() override
    {
        if (IsVisible)
            SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
        ISceneNode::OnRegisterSceneNode();
    }
    void render() override { ++frames; }
    const irr::core::aabbox3df& getBoundingBox() const override { return box; }

    int frames = 0;

private:
    explicit FrameCounterNode(irr::scene::ISceneManager& scene) : ISceneNode(scene.getRootSceneNode(), &scene, -1) {}

    irr::core::aabbox3df box{0, 0, 0, 0, 0, 0};
};

}  // namespace lib3d::test
