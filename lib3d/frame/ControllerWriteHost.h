// The controller as the host of the scene writers. Made for one call:
// `SaveSceneText(ControllerWriteHost(controller).Scene(), path)`.
#pragma once

#include "lib3d/frame/CSceneController.h"
#include "lib3d/scene/SceneWrite.h"

namespace lib3d {

class ControllerWriteHost final : public SceneWriteHost {
public:
    explicit ControllerWriteHost(CSceneController& controller) : controller(controller) {}

    // The controller's document and engine with this host; valid while the host lives.
    [[nodiscard]] SceneWrite Scene()
    {
        return SceneWrite{controller.session.document, controller.Engine(), *this, &controller.session.cabinet.Lists()};
    }

    [[nodiscard]] bool IsNodeHidden(const irr::scene::ISceneNode* node) const override
    {
        return controller.session.IsNodeHidden(node);
    }
    [[nodiscard]] std::vector<irr::scene::ISceneNode*> CollectSeenNodes() const override
    {
        return controller.CollectSeenNodes();
    }
    [[nodiscard]] irr::scene::ISceneNode* FindFloorUnderPoint(const irr::core::vector3df& point) const override
    {
        return controller.session.FindFloorUnderPoint(point);
    }
    [[nodiscard]] irr::scene::ISceneNode* FindFloorUnderNode(irr::scene::ISceneNode& node) const override
    {
        return controller.session.FindFloorUnderNode(node);
    }
    [[nodiscard]] const Selection& Selected() const override { return controller.session.selection; }
    [[nodiscard]] int QuickState() const override { return controller.session.quickState; }
    [[nodiscard]] std::string_view PlanText() const override { return controller.session.hostChannel.hostNote; }
    [[nodiscard]] std::span<const std::string> UndoTexts() const override { return controller.session.undo.texts; }
    void PostHostCommand(std::string text) override { controller.session.PostHostCommand(std::move(text)); }

private:
    CSceneController& controller;
};

}  // namespace lib3d
