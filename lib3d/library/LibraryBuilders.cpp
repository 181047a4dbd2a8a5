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

namespace lib3d {

// Fills the table of callbacks through which a controller reaches the code that reads and writes
// scene texts, scene files and plans. The callbacks that read go through ReadIntoController, which
// gets the reader function and its text or path as separate arguments; most that write first wrap
// the controller in a ControllerWriteHost and pass on its Scene(). No lambda captures anything, so
// the table is tied to no controller: each call names the one it works on. A member that is not
// assigned here keeps the default SceneBuilders gives it.
SceneBuilders LibrarySceneBuilders()
{
    SceneBuilders builders;
    builders.loadModelNode = [](CSceneController& controller, std::string_view path) {
        return controller.LoadModelNode(path);
    };
    builders.buildSceneFromDescription = BuildSceneFromDescription;
    builders.loadSceneRecords = [](CSceneController& controller, std::string_view text) {
        ReadIntoController(controller, LoadSceneRecords, text);
    };
    builders.saveSceneText = [](CSceneController& controller, std::string_view path) {
        // The ControllerWriteHost is a temporary that lives until the end of the whole return
        // expression, so it outlasts the save that uses its scene.
        return SaveSceneText(ControllerWriteHost(controller).Scene(), path);
    };
    builders.writeSceneFile = [](CSceneController& controller, std::string_view path, std::string_view selection) {
        return WriteSceneFile(ControllerWriteHost(controller).Scene(), path, selection);
    };
    builders.readSceneFile = [](CSceneController& controller, std::string_view path) {
        ReadIntoController(controller, ReadSceneFile, path);
    };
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
        // This callback returns nothing, so the result of WritePlanFile is dropped with an
        // explicit cast and the caller gets no value to test.
        static_cast<void>(WritePlanFile(controller.document, controller.Engine(), path));
    };
    return builders;
}

}  // namespace lib3d
