// The builders of the whole library, wired to the controller.
#include "lib3d/frame/LibraryBuilders.h"

#include "lib3d/formats/PlanFile.h"
#include "lib3d/formats/SceneFileReader.h"
#include "lib3d/formats/SceneFileWriter.h"
#include "lib3d/formats/SceneTextLoader.h"
#include "lib3d/formats/SceneTextVariants.h"
#include "lib3d/formats/SceneTextWriter.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"

namespace lib3d {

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
    builders.saveSceneText = SaveSceneText;
    builders.writeSceneFile = WriteSceneFile;
    builders.readSceneFile = [](CSceneController& controller, std::string_view path) {
        ReadIntoController(controller, ReadSceneFile, path);
    };
    builders.saveSceneTextBasic = SaveSceneTextBasic;
    builders.saveRenderSceneText = SaveRenderSceneText;
    builders.saveSceneTemplateText = SaveSceneTemplateText;
    builders.writePlanFile = [](CSceneController& controller, std::string_view path) {
        static_cast<void>(WritePlanFile(controller, path));
    };
    return builders;
}

}  // namespace lib3d
