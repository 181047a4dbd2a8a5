// The builders of the whole library, wired to the controller.
#include "lib3d/frame/LibraryBuilders.h"

#include "lib3d/commands/MaterialColours.h"
#include "lib3d/commands/MaterialTexts.h"
#include "lib3d/commands/ModelLoading.h"
#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/formats/RibMeshText.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/ViewSettings.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/RoomShell.h"

namespace lib3d {

namespace {

void ApplyMaterialSummary(CSceneController& controller, irr::scene::ISceneNode* node, std::string_view summary)
{
    LoadMeshTextures(node, summary, ModelMaterialServices(controller));
}

void BuildRoomShellOf(CSceneController& controller, RoomParamsRecord room)
{
    WallBuildContext context{controller.Engine()->Scene(), controller.nodeList, controller.structureList};
    context.lights = &controller.lights;
    context.moduleFolder = ModuleFolder;
    context.globalSettingsText = controller.globalSettingsText;
    context.sceneMode = controller.sceneMode;
    context.wireState = controller.wireState;
    WallBuildServices& services = context.services;
    services.loadModelNode = [&controller](std::string_view path) { return LoadModelNode(controller, path); };
    services.setMeshColour = SetMeshColour;
    services.applyMaterialText = ApplyMaterialText;
    services.applyMaterialSummary = [&controller](irr::scene::ISceneNode* node, std::string_view summary) {
        ApplyMaterialSummary(controller, node, summary);
    };
    services.cacheMesh = [&controller](irr::scene::IMesh& mesh) {
        controller.meshCache.push_back({"", quvavr::IrrPtr<irr::scene::IMesh>::Grab(&mesh)});
    };
    services.selectNode = [&controller](irr::scene::ISceneNode* node) { controller.SetSelectedNode(node); };

    const RoomShellNodes built = BuildRoomShell(context, room, RoomShellSettings{controller.sceneText, CameraFov});
    controller.ceilingNode = built.ceilingNode;
    controller.ceilingPosition = built.ceilingPosition;
    controller.floorNode = built.floorNode;
    if (built.floorNode)
        controller.floorList.push_back(built.floorNode);
    controller.mainLight = built.mainLight;
    controller.mainCamera = built.mainCamera;
    controller.topCamera = built.topCamera;
}

}  // namespace

SceneBuilders LibrarySceneBuilders()
{
    SceneBuilders builders;
    builders.loadModelNode = [](CSceneController& controller, std::string_view path) {
        return LoadModelNode(controller, path);
    };
    builders.buildSceneFromDescription = BuildSceneFromDescription;
    builders.buildRoomShell = BuildRoomShellOf;
    builders.applyMaterialSummary = ApplyMaterialSummary;
    builders.translateMesh = [](irr::scene::ISceneNode* node, irr::core::vector3df offset) {
        TranslateMesh(node, offset.X, offset.Y, offset.Z);
    };
    builders.writeRibMesh = WriteRibMesh;
    return builders;
}

}  // namespace lib3d
