// The scene description build with its final passes, the readers and the room shell over the
// controller's session.
#include "lib3d/frame/CSceneControllerBuilders.h"

#include "lib3d/models/ModelLoading.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/walls/PolylineObjects.h"
#include "lib3d/scene/ShadowNodes.h"
#include "lib3d/scene/models/WindowLights.h"
#include "lib3d/scene/LightPresets.h"
#include "lib3d/scene/walk/SceneBuildFinish.h"
#include "lib3d/scene/walk/SceneDescription.h"
#include "lib3d/scene/walls/RoomShell.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"


namespace lib3d {

namespace {

// The walk's settings kept by the controller and the globals.
void KeepSettings(CSceneController& controller, const DescriptionSettings& settings)
{
    // The optional settings are copied only when the description gave them, so a missing one
    // leaves the value from before the build in force.
    if (settings.roomCount)
        controller.session.settings.roomCount = *settings.roomCount;
    if (settings.packagePassword)
        controller.session.settings.packagePassword = *settings.packagePassword;
    if (settings.backgroundColour)
        controller.session.settings.backgroundColour = *settings.backgroundColour;
    if (settings.scenePath)
        controller.session.document.scenePath = *settings.scenePath;
    if (settings.sunLight)
        SunLight = *settings.sunLight;
    // Unlike the settings above, this one is written on every build. `RunPlaceCamera` reads the
    // global later to choose how far away a new camera's target lies.
    SpaceType = settings.spaceType;
}

// Takes the first camera in `list3` whose name contains 客厅 (living room), with the entry of the
// same index in `list4` as its top camera. Without a match, both cameras stay as they were.
void SelectRoomCameras(CSceneController& controller)
{
    for (std::size_t i = 0; i < controller.session.document.list3.size(); ++i) {
        irr::scene::ICameraSceneNode* camera = controller.session.document.list3[i];
        if (camera && std::string_view(camera->getName()).find("客厅") != std::string_view::npos) {
            controller.session.document.mainCamera = camera;
            // `list4` may be shorter than `list3`; the top camera then stays unchanged.
            controller.session.document.topCamera = i < controller.session.document.list4.size() ? controller.session.document.list4[i] : controller.session.document.topCamera;
            break;
        }
    }
    // This stands outside the search, so a main camera set earlier has its initial view kept even
    // when no name matched.
    if (irr::scene::ICameraSceneNode* camera = controller.session.document.mainCamera)
        controller.session.KeepInitialView(*camera);
}

void FinishSceneBuild(CSceneController& controller, SceneDescriptionBuild& description,
                      const LastSceneRecordIndex& records)
{
    SceneBuild& build = description.target;
    const DescriptionSettings& settings = description.settings;
    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    // The mark is taken off while the pointer is still held, and the selection is emptied before
    // wall ends are removed, so `selection.node` can't be left on a removed piece.
    if (controller.session.selection.node)
        quvavr::SetNodeSelected(controller.session.selection.node, 0);
    controller.session.selection.node = nullptr;
    controller.session.PostHostSelection("");
    SelectRoomCameras(controller);
    RemoveCoincidentWallEnds(controller.session.document.nodeList, description.wallEnds.Met(),
                             [&scene, &controller](irr::scene::ISceneNode* node) {
                                 // The pieces were loaded as models, each selected in turn.
                                 if (controller.session.selection.previous == node)
                                     controller.session.selection.previous = nullptr;
                                 if (quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(&scene))
                                     extras->RemoveNode(node);
                             });
    ViewScale = 1.0f;
    if (settings.outLightState > 0)
        AddWindowLights(build, settings.outLightState);
    TieFloorsToLights(controller.session.document.nodeList, controller.session.document.lights);
    // Runs after the window lights were added and the floors tied to their lights, and only for
    // the value 1.
    if (settings.matLightByLast == 1) {
        LastSceneRestore restore{build, records, settings.outLightState};
        RestoreMaterialsAndLights(restore);
    }
    // Laid products come back from the records whatever `matLightByLast` says.
    RestoreLaidProducts(build.document, records);
    NormaliseNodeAttributes(controller.session.document.nodeList);
    // Set once the passes above are through; the compositions are realised after this, back in
    // `BuildSceneFromDescription`.
    RedrawEnabled = 1;
}

}  // namespace

void BuildSceneFromDescription(CSceneController& controller, std::string_view text, const KeptSceneWork& kept)
{
    if (!controller.Engine())
        return;
    // Declared before `target`, which is made with it, so it is destroyed after it.
    SessionSceneHost services(controller.session);
    SceneBuild target = MakeSceneBuild(controller.session, services);
    // Only node records count here: kept light records alone don't mark a last scene as kept.
    target.lastSceneKept = !kept.nodeRecords.empty();
    const LastSceneRecordIndex records(kept.nodeRecords, kept.lightRecords);
    SceneDescriptionBuild build{target};
    // `build` holds just the address, so `records` must live until the walk and the final passes
    // are done.
    build.lastScene = &records;
    WalkSceneDescription(build, text);
    // The walk fills `build.settings`, so they can be copied only after it.
    KeepSettings(controller, build.settings);
    FinishSceneBuild(controller, build, records);
    controller.session.cabinet.Realiser().RealiseAllCompositions();
}

void BuildControllerRoomShell(CSceneController& controller, const RoomParamsRecord& room)
{
    if (!controller.Engine())
        return;
    SessionSceneHost services(controller.session);
    SceneBuild context = MakeSceneBuild(controller.session, services);
    const RoomShellNodes built = BuildRoomShell(context, room, RoomShellSettings{controller.session.settings.sceneText, CameraFov});
    // These fields are overwritten with whatever the shell returned, null included, so a node that
    // wasn't built doesn't leave the former pointer behind.
    controller.session.document.ceilingNode = built.ceilingNode;
    controller.session.document.floorNode = built.floorNode;
    // The list is appended to, not replaced, and a null floor is kept out of it.
    if (built.floorNode)
        controller.session.document.floorList.push_back(built.floorNode);
    controller.session.document.mainLight = built.mainLight;
    controller.session.document.mainCamera = built.mainCamera;
    controller.session.document.topCamera = built.topCamera;
}

}  // namespace lib3d
