// The house file (scene commands 5102 and 5104) and the scene material
// files (5106, 5107, 5113).
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/files/SceneCameraSetup.h"
#include "lib3d/formats/SceneMaterialXml.h"
#include "lib3d/commands/files/DefaultLights.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/session/SessionSceneHost.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/SceneExtras.h"
#include "protocol/HostProtocol.h"
#include "lib3d/scene/walk/HouseScene.h"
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

// Scene commands 5102 (the scene built from a house file), 5104 (the 3D changes saved into
// the loaded house, to the path), 5106 and 5113 (the materials of the selection or of every
// node as a scene material file) and 5107 (such a file put back on the nodes)
// The path is the text.
void RunBuildHouse(SceneSession& s, std::string_view path)
{
    // A file that is not read leaves the scene as it was.
    if (s.engine && LoadHouseObjects(s.house, path) == 1) {
        s.window->ClearScene();
        SessionSceneHost host(s);
        SceneBuild build = MakeSceneBuild(s, host);
        BuildSceneFromHouseModel(build, s.house.model, s.engine->Extras().Nodes());
        PlaceHouseCamera(s.document, s.engine->Scene(), s.house.model, s.engine->Extras().Nodes());
        if (PlaceSceneCameras(s)) {
            ChooseActiveCamera(s);
            PlaceDefaultLights(s);
        }
        RedrawEnabled = 1;
        SceneLoaded = 1;
    }
}

void RunSaveHouse(SceneSession& s, std::string_view path)
{
    if (s.engine)
        StoreHouseRecordMaterials(s.house.model, s.document, s.engine->Extras().Nodes());
    static_cast<void>(SaveHouseObjects(s.house, path));
}

// `everyNode`: 1 for every node's materials, 0 for the selection's.
template <int everyNode>
void SaveMaterialsCommand(SceneSession& s, std::string_view path)
{
    StoreModelRecordInfo(s.sceneModelRecords, s.document, s.selection, everyNode);
    static_cast<void>(WriteCvrSceneXml(s.sceneModelRecords, path));
}

void RunApplySceneMaterials(SceneSession& s, std::string_view path)
{
    if (ReadCvrSceneXml(s.sceneModelRecords, path) && s.engine)
        ApplyModelRecordTextures(s.sceneModelRecords, s.document, s.engine->Driver());
}

}  // namespace

std::span<const SessionCommandRow> HouseCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandBuildHouse, Runs<RunBuildHouse>, CommandEnd::NoFrame},
        {protocol::CommandSaveHouse, Runs<RunSaveHouse>, CommandEnd::NoFrame},
        {protocol::CommandSaveSelectionMaterials, Runs<SaveMaterialsCommand<0>>, CommandEnd::NoFrame},
        {protocol::CommandSaveSceneMaterials, Runs<SaveMaterialsCommand<1>>, CommandEnd::NoFrame},
        {protocol::CommandApplySceneMaterials, Runs<RunApplySceneMaterials>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
