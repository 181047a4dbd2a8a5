// The build contexts of the scene layer filled from the controller, and the scene description
// build with its final passes.
#include "lib3d/frame/CSceneControllerBuilders.h"

#include "lib3d/commands/ModelLoading.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/GlobalState.h"
#include "lib3d/frame/NodeSizing.h"
#include "lib3d/frame/OpeningCasings.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/ViewSettings.h"
#include "lib3d/scene/LightNodes.h"
#include "lib3d/scene/LightPresets.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/MissingModelCache.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/ModelNodes.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/PolylineObjects.h"
#include "lib3d/scene/SceneBuildFinish.h"
#include "lib3d/scene/SceneDescription.h"
#include "lib3d/scene/ShadowNodes.h"
#include "lib3d/scene/WindowLights.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <optional>

namespace lib3d {

namespace {

// The three contexts over the same controller state, filled in one place.
struct ControllerBuild {
    explicit ControllerBuild(CSceneController& controller)
        : walls{MakeWallBuildContext(controller)},
          rooms{.scene = controller.Engine()->Scene(),
                .nodeList = controller.document.nodeList,
                .structureList = controller.document.structureList,
                .nameChangeList = nameChanges,
                .lights = controller.document.lights,
                .list3 = controller.document.list3,
                .list4 = controller.document.list4,
                .mainCamera = controller.document.mainCamera,
                .topCamera = controller.document.topCamera,
                .mainLight = controller.document.mainLight,
                .floorNode = controller.document.floorNode,
                .floorTextureRotation = controller.floorTextureRotation,
                .lightBandTexture = controller.document.lightBandTexture,
                .outlines = controller.document.outlines,
                .globalSettingsText = {},
                .ceilingSettingsText = {},
                .moduleFolder = ModuleFolder,
                .services = {}},
          nodes{controller.Engine()->Scene(), controller.document.nodeList, controller.document.lights, controller.document.mainLight}
    {
        rooms.wireState = controller.document.wireState;
        rooms.sceneMode = controller.document.sceneMode;
        rooms.ceilingEdgeMode = controller.ceilingEdgeMode;
        rooms.ceilingEdgeHeight = controller.ceilingEdgeHeight;
        rooms.cameraFov = CameraFov;
        SceneBuildServices& room = rooms.services;
        room.applyMaterialSummary = walls.services.applyMaterialSummary;
        room.cacheSceneMesh = [&controller](irr::scene::IMesh* mesh) {
            if (mesh)
                controller.document.meshCache.push_back({"", quvavr::IrrPtr<irr::scene::IMesh>::Grab(mesh)});
        };

        rooms.nodes = &nodes;
        nodes.outlines = &controller.document.outlines;
        nodes.lightPresets = LightPresets;
        nodes.sceneMode = controller.document.sceneMode;
        nodes.wireState = controller.document.wireState;
        nodes.services.loadModel = walls.services.loadModelNode;
        nodes.services.setNodeSize = SetNodeSize;
    }

    std::vector<NamedEntry> nameChanges;
    WallBuildContext walls;
    SceneBuildContext rooms;
    NodeBuildScene nodes;
};

// The walk's settings kept by the controller and the globals.
void KeepSettings(CSceneController& controller, const SceneDescriptionBuild& build)
{
    const DescriptionSettings& settings = build.settings;
    controller.document.wireState = build.rooms.wireState;
    controller.ceilingEdgeMode = build.rooms.ceilingEdgeMode;
    controller.ceilingEdgeHeight = build.rooms.ceilingEdgeHeight;
    controller.document.globalSettingsText = build.rooms.globalSettingsText;
    controller.document.ceilingSettingsText = build.rooms.ceilingSettingsText;
    if (settings.roomCount)
        controller.roomCount = *settings.roomCount;
    if (settings.packagePassword)
        controller.packagePassword = *settings.packagePassword;
    if (settings.backgroundColour)
        controller.backgroundColour = *settings.backgroundColour;
    if (settings.scenePath)
        controller.document.scenePath = *settings.scenePath;
    if (settings.sunLight)
        SunLight = *settings.sunLight;
    SpaceType = settings.spaceType;
}

void SelectRoomCameras(CSceneController& controller)
{
    for (std::size_t i = 0; i < controller.document.list3.size(); ++i) {
        irr::scene::ICameraSceneNode* camera = controller.document.list3[i];
        if (camera && std::string_view(camera->getName()).find("客厅") != std::string_view::npos) {
            controller.document.mainCamera = camera;
            controller.document.topCamera = i < controller.document.list4.size() ? controller.document.list4[i] : controller.document.topCamera;
            break;
        }
    }
    if (irr::scene::ICameraSceneNode* camera = controller.document.mainCamera) {
        controller.initialEye = camera->getPosition();
        controller.initialTarget = camera->getTarget();
        controller.initialFov = camera->getFOV();
    }
}

void FinishSceneBuild(CSceneController& controller, ControllerBuild& contexts, const DescriptionSettings& settings)
{
    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    if (controller.selection)
        quvavr::SetNodeSelected(controller.selection, 0);
    controller.selection = nullptr;
    controller.PostHostSelection("");
    SelectRoomCameras(controller);
    RemoveCoincidentWallEnds(controller.document.nodeList, [&scene](irr::scene::ISceneNode* node) {
        if (quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(&scene))
            extras->RemoveNode(node);
    });
    ViewScale = 1.0f;
    if (settings.outLightState > 0) {
        WindowLightScene sky{controller.document.structureList, controller.document.skyBox, controller.document.backdropTexture,
                             [&controller](const irr::core::vector3df& point) {
                                 return controller.FindFloorUnderPoint(point);
                             }};
        AddWindowLights(contexts.nodes, sky, settings.outLightState);
    }
    TieFloorsToLights(controller.document.nodeList, controller.document.lights);
    if (settings.matLightByLast == 1) {
        LastSceneRestore restore{scene, controller.document.nodeList, controller.document.structureList, controller.document.lights,
                                 controller.document.mainLight, LastNodeRecords, LastLightRecords,
                                 controller.document.globalSettingsText, settings.outLightState,
                                 [&controller](irr::scene::ISceneNode* node, std::string_view summary) {
                                     ApplyMaterialSummary(controller, node, summary);
                                 }};
        RestoreMaterialsAndLights(restore);
    }
    LastNodeRecords.clear();
    LastLightRecords.clear();
    LastCameraRecords.clear();
    NormaliseNodeAttributes(controller.document.nodeList);
    RedrawEnabled = 1;
}

}  // namespace

void ApplyMaterialSummary(CSceneController& controller, irr::scene::ISceneNode* node, std::string_view summary)
{
    LoadMeshTextures(node, summary, ModelMaterialServices(controller.Engine()));
}

WallBuildContext MakeWallBuildContext(CSceneController& controller)
{
    WallBuildContext walls{controller.Engine()->Scene(), controller.document.nodeList, controller.document.structureList};
    walls.lights = &controller.document.lights;
    walls.outlines = &controller.document.outlines;
    walls.moduleFolder = ModuleFolder;
    walls.sceneMode = controller.document.sceneMode;
    walls.wireState = controller.document.wireState;
    walls.matLightByLast = MatLightByLast == 1;
    WallBuildServices& services = walls.services;
    services.loadModelNode = [&controller](std::string_view path) { return controller.LoadModelNode(path); };
    services.applyMaterialSummary = [&controller](irr::scene::ISceneNode* node, std::string_view summary) {
        ApplyMaterialSummary(controller, node, summary);
    };
    services.cacheMesh = [&controller](irr::scene::IMesh& mesh) {
        controller.document.meshCache.push_back({"", quvavr::IrrPtr<irr::scene::IMesh>::Grab(&mesh)});
    };
    services.selectNode = [&controller](irr::scene::ISceneNode* node) { controller.SetSelectedNode(node); };
    services.groupNodes = [&controller](std::span<irr::scene::ISceneNode* const> nodes, std::string_view name) {
        if (std::unique_ptr<CNodeGroup> group = CreateNodeGroup(controller.document.nodeGroupList, nodes, name))
            controller.document.nodeGroupList.push_back(std::move(group));
    };
    return walls;
}

void BuildSceneFromDescription(CSceneController& controller, std::string_view text)
{
    if (!controller.Engine())
        return;
    ControllerBuild contexts(controller);
    SceneDescriptionBuild build{contexts.walls, contexts.rooms, contexts.nodes};
    build.nodeGroups = &controller.document.nodeGroupList;
    build.services.postHostCommand = [&controller](std::string event) { controller.PostHostCommand(std::move(event)); };
    MissingModelCache missingModels;
    build.services.resolveModelFile = [&missingModels](std::string_view name) { return missingModels.Resolve(name); };
    build.services.findFloorUnderPoint = [&controller](const irr::core::vector3df& point) {
        return controller.FindFloorUnderPoint(point);
    };
    build.services.createOpeningCasing = [&controller](irr::scene::ISceneNode& opening, std::string_view section,
                                                       float frameWidth) {
        return CreateOpeningCasing(controller, opening, section, frameWidth, true);
    };
    build.services.createCasingNode = [&controller](std::string_view section, float width, float height,
                                                    float casingWidth, float sectionHeight) {
        return CreateCasingNode(controller, section, width, height, casingWidth, sectionHeight, false, {}, {});
    };
    WalkSceneDescription(build, text);
    KeepSettings(controller, build);
    FinishSceneBuild(controller, contexts, build.settings);
}

}  // namespace lib3d
