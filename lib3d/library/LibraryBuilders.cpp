// The builders of the whole library, wired to the controller.
#include "lib3d/library/LibraryBuilders.h"

#include "lib3d/scenetext/PlanFile.h"
#include "lib3d/scenetext/SceneFileReader.h"
#include "lib3d/scenetext/SceneFileWriter.h"
#include "lib3d/scenetext/SceneTextLoader.h"
#include "lib3d/scenetext/SceneTextVariants.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/ControllerWriteHost.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/ViewSettings.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/walls/RoomShell.h"

namespace lib3d {

namespace {

void BuildRoomShellOf(CSceneController& controller, RoomParamsRecord room)
{
    ControllerSceneServices services(controller);
    SceneBuild context = MakeSceneBuild(controller, services);
    const RoomShellNodes built = BuildRoomShell(context, room, RoomShellSettings{controller.sceneText, CameraFov});
    controller.document.ceilingNode = built.ceilingNode;
    controller.ceilingPosition = built.ceilingPosition;
    controller.document.floorNode = built.floorNode;
    if (built.floorNode)
        controller.document.floorList.push_back(built.floorNode);
    controller.document.mainLight = built.mainLight;
    controller.document.mainCamera = built.mainCamera;
    controller.document.topCamera = built.topCamera;
}

}  // namespace

SceneBuilders LibrarySceneBuilders()
{
    SceneBuilders builders;
    builders.loadModelNode = [](CSceneController& controller, std::string_view path) {
        return controller.LoadModelNode(path);
    };
    builders.buildSceneFromDescription = BuildSceneFromDescription;
    builders.loadSceneRecords = LoadSceneRecords;
    builders.buildRoomShell = BuildRoomShellOf;
    builders.saveSceneText = [](CSceneController& controller, std::string_view path) {
        return SaveSceneText(ControllerWriteHost(controller).Scene(), path);
    };
    builders.writeSceneFile = [](CSceneController& controller, std::string_view path, std::string_view selection) {
        return WriteSceneFile(ControllerWriteHost(controller).Scene(), path, selection);
    };
    builders.readSceneFile = ReadSceneFile;
    builders.saveSceneTextBasic = [](CSceneController& controller, std::string_view path) {
        return SaveSceneTextBasic(ControllerWriteHost(controller).Scene(), path);
    };
    builders.saveRenderSceneText = [](CSceneController& controller, std::string_view path, bool allNodes,
                                      int copyMode) {
        return SaveRenderSceneText(ControllerWriteHost(controller).Scene(), path, allNodes, copyMode);
    };
    builders.saveSceneTemplateText = [](CSceneController& controller, std::string_view path, bool allNodes,
                                        int copyMode) {
        return SaveSceneTemplateText(ControllerWriteHost(controller).Scene(), path, allNodes, copyMode);
    };
    builders.writePlanFile = [](CSceneController& controller, std::string_view path) {
        static_cast<void>(WritePlanFile(controller.document, controller.Engine(), path));
    };
    return builders;
}

}  // namespace lib3d
