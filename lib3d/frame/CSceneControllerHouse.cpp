// The scene controller: the house file (scene commands 5102 and 5104) and the scene material
// files (5106, 5107, 5113).
#include "lib3d/frame/CSceneController.h"

#include "lib3d/formats/SceneMaterialXml.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/DefaultLights.h"
#include "protocol/HostProtocol.h"
#include "lib3d/scene/HouseScene.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"

#include <algorithm>

namespace lib3d {
namespace {

constexpr float kHouseEyeHeight = 12.0f;  // 1200 mm above the floor, as in a room of the plan

// The view starts in the first room, near its far edge and looking across it.
void PlaceHouseCamera(SceneDocument& document, irr::scene::ISceneManager& scene, const HouseModel& house,
                      quvavr::NodeRegistry& nodes)
{
    if (document.mainCamera || house.floors.empty())
        return;
    irr::scene::ISceneNode* floor = nodes.FindByIdNoOops(house.floors.front().node);
    if (!floor)
        return;
    const irr::core::aabbox3df box = floor->getTransformedBoundingBox();
    const irr::core::vector3df centre = box.getCenter();
    const float eyeY = box.MaxEdge.Y + kHouseEyeHeight;
    const float depth = box.MaxEdge.Z - box.MinEdge.Z;
    document.mainCamera = CreateCameraNode(scene, {centre.X, eyeY, box.MaxEdge.Z - std::min(5.0f, depth / 4.0f)},
                                           {centre.X, eyeY, centre.Z});
    if (document.mainCamera) {
        document.mainCamera->setFOV(irr::core::PI * CameraFov / 180.0f);
        document.mainCamera->setName("camra");
    }
}

}  // namespace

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
            PlaceHouseCamera(document, engine->Scene(), house.model, engine->Extras().Nodes());
            if (PlaceSceneCameras()) {
                ChooseActiveCamera();
                PlaceDefaultLights(*this);
            }
            RedrawEnabled = 1;
            SceneLoaded = 1;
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
