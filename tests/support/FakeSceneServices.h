// A scene host for tests: each service is a function a test may give (none: no model, no
// sizing, no floor, no casing); the selection, the host events, the frames drawn, the starting
// view and the package password are recorded; the writers' state is what the test sets (nothing
// hidden or seen, no undo texts).
#pragma once

#include "lib3d/scene/SceneBuild.h"
#include "lib3d/scene/SceneHost.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tests::support {

class FakeSceneServices final : public lib3d::SceneHost {
public:
    irr::scene::ISceneNode* LoadModel(std::string_view path) override { return loadModel ? loadModel(path) : nullptr; }
    void SetNodeSize(irr::scene::ISceneNode& node, const irr::core::vector3df& size) override
    {
        if (setNodeSize)
            setNodeSize(node, size);
    }
    void SelectNode(irr::scene::ISceneNode* node) override { selection = node; }
    void ClearSelection() override { selection = nullptr; }
    void PostHostCommand(std::string text) override { events.push_back(std::move(text)); }
    void RenderFrame() override { ++framesDrawn; }
    [[nodiscard]] irr::core::dimension2di ViewSize() const override { return viewSize; }
    void KeepInitialView(const irr::scene::ICameraSceneNode& camera) override { initialView = &camera; }
    void SetPackagePassword(std::string password) override { packagePassword = std::move(password); }
    irr::scene::ISceneNode* FindFloorUnderPoint(const irr::core::vector3df& point) const override
    {
        return findFloorUnderPoint ? findFloorUnderPoint(point) : nullptr;
    }
    irr::scene::ISceneNode* CreateOpeningCasing(irr::scene::ISceneNode& opening, std::string_view sectionFile,
                                                float frameWidth) override
    {
        return createOpeningCasing ? createOpeningCasing(opening, sectionFile, frameWidth) : nullptr;
    }
    irr::scene::ISceneNode* CreateCasingNode(std::string_view sectionFile, float width, float height, float casingWidth,
                                             float sectionHeight) override
    {
        return createCasingNode ? createCasingNode(sectionFile, width, height, casingWidth, sectionHeight) : nullptr;
    }
    void AddComposition(const lib3d::CompositionRecord& record) override { compositions.push_back(record); }
    bool LoadSavedComposition(std::string_view record,
                              const std::function<irr::scene::ISceneNode*(int savedId)>& nodeBySavedId) override
    {
        savedCompositions.emplace_back(record);
        lastSavedNodeLookup = nodeBySavedId;
        return true;
    }
    [[nodiscard]] bool IsNodeHidden(const irr::scene::ISceneNode*) const override { return false; }
    [[nodiscard]] std::vector<irr::scene::ISceneNode*> CollectSeenNodes() const override { return {}; }
    irr::scene::ISceneNode* FindFloorUnderNode(irr::scene::ISceneNode&) const override { return nullptr; }
    [[nodiscard]] const lib3d::Selection& Selected() const override { return selected; }
    [[nodiscard]] int QuickState() const override { return quickState; }
    [[nodiscard]] std::string_view PlanText() const override { return {}; }
    [[nodiscard]] std::span<const std::string> UndoTexts() const override { return {}; }

    std::function<irr::scene::ISceneNode*(std::string_view path)> loadModel;
    std::function<void(irr::scene::ISceneNode& node, const irr::core::vector3df& size)> setNodeSize;
    std::function<irr::scene::ISceneNode*(const irr::core::vector3df& point)> findFloorUnderPoint;
    std::function<irr::scene::ISceneNode*(irr::scene::ISceneNode& opening, std::string_view sectionFile,
                                          float frameWidth)>
        createOpeningCasing;
    std::function<irr::scene::ISceneNode*(std::string_view sectionFile, float width, float height, float casingWidth,
                                          float sectionHeight)>
        createCasingNode;

    irr::scene::ISceneNode* selection = nullptr;
    std::vector<std::string> events;
    int framesDrawn = 0;
    irr::core::dimension2di viewSize{};
    const irr::scene::ICameraSceneNode* initialView = nullptr;
    std::string packagePassword;
    std::vector<lib3d::CompositionRecord> compositions;  // the plan's wardrobes, in order
    std::vector<std::string> savedCompositions;          // the saved composition records, in order
    std::function<irr::scene::ISceneNode*(int savedId)> lastSavedNodeLookup;
    lib3d::Selection selected;
    int quickState = 0;
};

}  // namespace tests::support
