// The scene session as the host of the scene builders and writers, made for one operation:
// `SaveSceneText(SessionSceneHost(session).Scene(), path)`, or a build by `MakeSceneBuild`.
#pragma once

#include "lib3d/scene/SceneBuild.h"
#include "lib3d/scene/SceneWrite.h"

namespace lib3d {

struct SceneSession;

// Whether a model the builders load becomes the selection, as every model the user adds does, or
// leaves the user's pick as it is, as the parts a cabinet lays for itself do.
enum class LoadedModels { Selected, Unselected };

class SessionSceneHost : public SceneHost {
public:
    explicit SessionSceneHost(SceneSession& session, LoadedModels loaded = LoadedModels::Selected)
        : session_(session), loaded_(loaded)
    {
    }

    // The session's document, engine and cabinets with this host; valid while the host lives.
    [[nodiscard]] SceneWrite Scene();

    irr::scene::ISceneNode* LoadModel(std::string_view path) override;
    void SetNodeSize(irr::scene::ISceneNode& node, const irr::core::vector3df& size) override;
    void SelectNode(irr::scene::ISceneNode* node) override;
    void ClearSelection() override;
    void RenderFrame() override;
    [[nodiscard]] irr::core::dimension2di ViewSize() const override;
    void KeepInitialView(const irr::scene::ICameraSceneNode& camera) override;
    void SetPackagePassword(std::string password) override;
    irr::scene::ISceneNode* CreateOpeningCasing(irr::scene::ISceneNode& opening, std::string_view sectionFile,
                                                float frameWidth) override;
    irr::scene::ISceneNode* CreateCasingNode(std::string_view sectionFile, float width, float height, float casingWidth,
                                             float sectionHeight) override;
    void AddComposition(const CompositionRecord& record) override;
    bool LoadSavedComposition(std::string_view record,
                              const std::function<irr::scene::ISceneNode*(int savedId)>& nodeBySavedId) override;
    void PostHostCommand(std::string text) override;
    [[nodiscard]] irr::scene::ISceneNode* FindFloorUnderPoint(const irr::core::vector3df& point) const override;
    [[nodiscard]] bool IsNodeHidden(const irr::scene::ISceneNode* node) const override;
    [[nodiscard]] std::vector<irr::scene::ISceneNode*> CollectSeenNodes() const override;
    [[nodiscard]] irr::scene::ISceneNode* FindFloorUnderNode(irr::scene::ISceneNode& node) const override;
    [[nodiscard]] const Selection& Selected() const override;
    [[nodiscard]] int QuickState() const override;
    [[nodiscard]] std::string_view PlanText() const override;
    [[nodiscard]] std::span<const std::string> UndoTexts() const override;

private:
    SceneSession& session_;
    LoadedModels loaded_;
};

// The build context over the session's document and the engine scene with the library's
// settings, asking `host`. The session must have a device.
[[nodiscard]] SceneBuild MakeSceneBuild(SceneSession& session, SceneHost& host);

}  // namespace lib3d
