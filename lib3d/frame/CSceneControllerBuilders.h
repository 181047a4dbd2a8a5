// The scene builders wired to the controller: the services of the scene layer implemented by
// the controller, `BuildSceneFromDescription` with its final passes and the room shell.
#pragma once

#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/SceneBuild.h"
#include "quvavr/EngineDevice.h"

#include <ISceneNode.h>

#include <string>
#include <string_view>

namespace lib3d {

class CSceneController;

// The services a scene build asks of the controller: model loading, node sizing, selection,
// host events, the view, the floor under a point and opening casings.
class ControllerSceneServices final : public SceneBuildServices {
public:
    explicit ControllerSceneServices(CSceneController& controller) : controller_(controller) {}

    irr::scene::ISceneNode* LoadModel(std::string_view path) override;
    void SetNodeSize(irr::scene::ISceneNode& node, const irr::core::vector3df& size) override;
    void SelectNode(irr::scene::ISceneNode* node) override;
    void ClearSelection() override;
    void PostHostEvent(std::string text) override;
    void RenderFrame() override;
    [[nodiscard]] irr::core::dimension2di ViewSize() const override;
    void KeepInitialView(const irr::scene::ICameraSceneNode& camera) override;
    void SetPackagePassword(std::string password) override;
    irr::scene::ISceneNode* FindFloorUnderPoint(const irr::core::vector3df& point) override;
    irr::scene::ISceneNode* CreateOpeningCasing(irr::scene::ISceneNode& opening, std::string_view sectionFile,
                                                float frameWidth) override;
    irr::scene::ISceneNode* CreateCasingNode(std::string_view sectionFile, float width, float height, float casingWidth,
                                             float sectionHeight) override;
    void AddComposition(const CompositionRecord& record) override;
    bool LoadSavedComposition(std::string_view record,
                              const std::function<irr::scene::ISceneNode*(int savedId)>& nodeBySavedId) override;

private:
    CSceneController& controller_;
};

// The build context over the controller's document and scene with the library's settings.
// The controller must have a device.
[[nodiscard]] SceneBuild MakeSceneBuild(CSceneController& controller, SceneBuildServices& services);

// `BuildSceneFromDescription`: the scene of a `SceneDescriptionText` built into the controller's
// scene (the caller has cleared it), progress posted to the host, then the final passes:
// selection cleared, the living-room camera, coinciding wall ends removed, window lights, the
// previous scene's materials and lights when asked, the previous records dropped, node
// attributes normalised, the plan's wardrobes realised. Nothing without a device.
void BuildSceneFromDescription(CSceneController& controller, std::string_view text);

// A reader of a scene text or file (its text or path) into a build; the engine gives it the
// driver for pictures and materials.
using SceneReader = void (*)(SceneBuild& build, quvavr::EngineDevice& engine, std::string_view text);

// The reader over one build of the controller's document with `ControllerSceneServices` and the
// library's settings. Nothing without a device.
void ReadIntoController(CSceneController& controller, SceneReader reader, std::string_view text);

// `BuildRoomShell` of the room record into the controller's scene: its ceiling, floor, main
// light and cameras become the document's. Nothing without a device.
void BuildControllerRoomShell(CSceneController& controller, const RoomParamsRecord& room);

}  // namespace lib3d
