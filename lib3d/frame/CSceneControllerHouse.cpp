// The scene controller: the house file (scene commands 5102 and 5104) and the scene material
// files (5106, 5107, 5113).
#include "lib3d/frame/CSceneController.h"

#include "lib3d/formats/SceneMaterialXml.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/DefaultLights.h"
#include "lib3d/records/HostProtocol.h"
#include "lib3d/scene/HouseScene.h"

namespace lib3d {

void CSceneController::ExchangeFileCommand(int id, std::string_view path)
{
    switch (id) {
    case CommandBuildHouse:
        // A file that is not read leaves the scene as it was.
        if (engine && LoadHouseObjects(house, path) == 1) {
            ClearScene();
            ControllerSceneServices services(*this);
            SceneBuild build = MakeSceneBuild(*this, services);
            BuildSceneFromHouseModel(build, house.model, engine->Extras().Nodes());
            if (PlaceSceneCameras()) {
                ChooseActiveCamera();
                PlaceDefaultLights(*this);
            }
        }
        break;
    case CommandSaveHouse:
        if (engine)
            StoreHouseRecordMaterials(house.model, document, engine->Extras().Nodes());
        static_cast<void>(SaveHouseObjects(house, path));
        break;
    case CommandSaveSelectionMaterials:
    case CommandSaveSceneMaterials:
        StoreModelRecordInfo(sceneModelRecords, document, selection, id == CommandSaveSceneMaterials ? 1 : 0);
        static_cast<void>(WriteCvrSceneXml(sceneModelRecords, path));
        break;
    case CommandApplySceneMaterials:
        if (ReadCvrSceneXml(sceneModelRecords, path) && engine)
            ApplyModelRecordTextures(sceneModelRecords, document, engine->Driver());
        break;
    default:
        break;
    }
}

}  // namespace lib3d
