// The scene controller: clearing the scene and loading the host's scene of each type, with the
// common tail every load runs (cubes, cameras, map camera, person figure, lights, first frames).
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"

#include "lib3d/frame/DefaultLights.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/LightLimitNotice.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/Clock.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/Hashes.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/MaterialTexturePaths.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/models/WindowLights.h"
#include "lib3d/scenetext/SceneFileReader.h"
#include "lib3d/scenetext/SceneTextLoader.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <IMeshSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <array>
#include <set>

namespace lib3d {

namespace {

using irr::core::vector3df;

constexpr std::uint32_t LoadedSceneBackground = 0x001A334A;
constexpr float FarValue = 100000.0f;
constexpr float TopCameraFov = static_cast<float>(ScenePi * 0.1666667);

float WholeHundredths(const std::string& text)
{
    return static_cast<float>(platform::text::ParseInt(text) / static_cast<int>(protocol::kMmPerSceneUnit));
}

// Lighting of one material slot, or of all of them (slot -1), in the records of our nodes and
// in Irrlicht's own materials of any other node.
void SetLighting(irr::scene::ISceneNode* node, int slot, bool on)
{
    const auto records = quvavr::NodeMaterials(node);
    if (!records.empty()) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (slot < 0 || static_cast<std::size_t>(slot) == i)
                records[i].Lighting = on;
        }
        return;
    }
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i) {
        if (slot < 0 || static_cast<irr::u32>(slot) == i)
            node->getMaterial(i).Lighting = on;
    }
}

// The absolute transformations brought up to date (animators run), also for hidden nodes.
void BringUpToDate(irr::scene::ISceneNode* node, irr::u32 time)
{
    node->OnAnimate(time);
    node->updateAbsolutePosition();
}

}  // namespace

void CSceneController::ClearScene()
{
    if (!engine)
        return;
    // The cabinets first: their parts refer to nodes of the scene that goes next.
    cabinet.Realiser().ClearCabinetScene();
    std::erase_if(document.meshCache, [](const MeshCacheEntry& entry) { return entry.name.empty(); });
    document.modelMaterialNames.clear();
    RemoveSceneTextures();
    engine->Extras().ClearScene();

    std::vector<irr::scene::ISceneNode*>().swap(document.nodeList);
    document.structureList.Release();
    std::vector<irr::scene::ICameraSceneNode*>().swap(document.list3);
    std::vector<irr::scene::ICameraSceneNode*>().swap(document.list4);
    // The floors of the room shell went with the scene: kept, the list could only dangle.
    std::vector<irr::scene::ISceneNode*>().swap(document.floorList);
    undo.Clear();
    document.editedTextureNames.clear();
    document.editedMaterials.clear();
    document.copiedMaterial.reset();
    document.dialogLights.clear();
    document.lights = SceneLightList{};  // frees the storage too
    document.nodeGroupList.clear();

    // Every node pointer of the controller named a node of the cleared scene.
    selection.Clear();
    pendingTransformNode = nullptr;
    document.ceilingNode = nullptr;
    document.floorNode = nullptr;
    document.mainLight = nullptr;
    document.mainCamera = nullptr;
    document.topCamera = nullptr;
    document.mapCamera = nullptr;
    document.auxCamera = nullptr;
    currentViewCamera = nullptr;
    document.skyBox = nullptr;
    document.backdropTexture = nullptr;
    document.lightBandTexture = nullptr;
    document.helperCube = nullptr;
    document.markerCube = nullptr;
    document.personFigure = nullptr;
    document.scenePath.clear();
    document.globalSettingsText.clear();
    document.ceilingSettingsText.clear();
    hostChannel.hostNote.clear();
    drag.dragStartText.clear();
    document.wireState = 0;
    roomCount = 0;
    RedrawEnabled = 0;
    mapWidth = 1.6f;
    mapHeight = 1.2f;
    drag.eyeHeight = 0.0f;

    document.wallRecordList.ClearWallRecords();
    document.surfaceRecordList.ClearSurfaceRecords();
    document.faceMaterialTable.entries.clear();
    DrawBlankFrame();
}

void CSceneController::RemoveSceneTextures()
{
    // The meshes kept by name and the logo survive the scene, and so must their pictures: the
    // engine's materials do not hold their textures.
    std::set<const irr::video::ITexture*> kept;
    kept.insert(logoTexture);
    for (const MeshCacheEntry& entry : document.meshCache) {
        if (!entry.mesh)
            continue;
        for (irr::u32 b = 0; b < entry.mesh->getMeshBufferCount(); ++b) {
            const irr::video::SMaterial& material = entry.mesh->getMeshBuffer(b)->getMaterial();
            for (irr::u32 t = 0; t < irr::video::MATERIAL_MAX_TEXTURES; ++t)
                kept.insert(material.getTexture(t));
        }
    }
    irr::video::IVideoDriver& driver = engine->Driver();
    for (irr::u32 i = driver.getTextureCount(); i-- > 0;) {
        irr::video::ITexture* texture = driver.getTextureByIndex(i);
        if (!kept.contains(texture))
            driver.removeTexture(texture);
    }
}

CSceneController::HostSceneLoad CSceneController::LoadHostScene()
{
    if (!engine)
        return HostSceneLoad::Failed;
    ClearScene();
    if (document.sceneMode == 3 || document.sceneMode == 4 || document.sceneMode == 5)
        backgroundColour = LoadedSceneBackground;
    if (sceneText.empty()) {
        DrawBlankFrame();
        return HostSceneLoad::Loaded;
    }
    irr::video::IVideoDriver& driver = engine->Driver();
    irr::scene::ISceneManager& scene = engine->Scene();
    driver.setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
    const std::uint8_t mirrorsBefore = options.modelMirrorsEnabled;

    if (const std::optional<HostSceneLoad> ended = BuildHostScene())
        return *ended;
    if ((sceneType == 0 || sceneType == 1) && SpaceType != 1 && quickState == 0) {
        // Finer lighting; walls only while their subdivision is switched on.
        SubdivideLoadedScene(static_cast<float>(subdivisionParameter), SubdivideKind3 != 0);
    }
    if (sceneType > 0 && sceneType != 4)
        MoveObjectsEnabled = 0;
    SceneRootNode = scene.getRootSceneNode();
    // The outline scenes show their outlines, and so does a scene saved with them on.
    engine->Extras().SetOutlinesShown(document.sceneMode == 4 || document.sceneMode == 5 || document.wireState >= 1);

    document.helperCube = scene.addCubeSceneNode(1.0f, nullptr, -1);
    document.helperCube->getMaterial(0).Wireframe = true;
    document.helperCube->setRotation(vector3df(0, 0, 45));
    document.helperCube->setVisible(false);
    document.markerCube = scene.addCubeSceneNode(1.0f, nullptr, -1);
    document.markerCube->getMaterial(0).Wireframe = true;
    document.markerCube->getMaterial(0).EmissiveColor = irr::video::SColor(0xFFFF0000);
    document.markerCube->getMaterial(0).Lighting = true;
    document.markerCube->setVisible(false);

    const irr::u32 time = GetMilliseconds();
    for (irr::scene::ISceneNode* node : document.nodeList)
        BringUpToDate(node, time);

    if (!PlaceSceneCameras())
        return HostSceneLoad::Failed;
    if (selection.node)
        quvavr::SetNodeSelected(selection.node, 0);
    if (document.topCamera && document.mainCamera) {
        AddMapCamera();
        AddPersonFigure();
    }
    ChooseActiveCamera();
    if ((sceneType == 0 || sceneType == 2) && document.topCamera)
        PlaceDefaultLights(*this);
    if ((sceneType == 0 || sceneType == 1) && !document.skyBox) {
        // A house stands on the ground under the day's sky, not in an empty colour.
        ControllerSceneServices services(*this);
        SceneBuild build = MakeSceneBuild(*this, services);
        AddWindowLights(build, 0);
    }

    if (logoEnabled == 1 && !logoTexture) {
        const std::string logo = ModuleFolder + "\\media\\logo.tga";
        if (platform::fs::Exists(logo)) {
            driver.setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
            logoTexture = LoadTextureFile(driver, logo);
        }
    }
    RenderFrame();
    options.modelMirrorsEnabled = mirrorsBefore;
    RenderFrame();
    if (EngineWindow* window = GetEngineWindow())
        window->setFocus();
    RedrawEnabled = 1;
    SceneLoaded = 1;

    // The null driver (no display) lights nothing at all: its limit of 0 is no advice to give.
    if (options.softwareDevice == 0 && driver.getDriverType() != irr::video::EDT_NULL
        && CountActiveLights() > static_cast<int>(driver.getMaximalDynamicLightAmount()))
        ShowLightLimitNotice();
    if (sceneType == 1)
        PostHostCommand(protocol::HostEventText(protocol::HostEvent::AllSceneLoaded));
    return HostSceneLoad::Loaded;
}

std::optional<CSceneController::HostSceneLoad> CSceneController::BuildHostScene()
{
    switch (sceneType) {
    case 0:
        BuildSceneFromDescription(*this, sceneText);
        return std::nullopt;
    case 1:
        ReadIntoController(*this, LoadSceneRecords, sceneText);
        return std::nullopt;
    case 2: {
        sceneText = ReplaceChar(sceneText, '!', '&');
        if (std::string password = GetRecordValue("QvpWord", sceneText); !password.empty())
            packagePassword = std::move(password);
        const std::string model = GetRecordValue("modelfile", sceneText);
        if (model.empty())
            return std::nullopt;
        irr::scene::ISceneNode* node = LoadModelNode(model);
        // A missing file leaves the blank view; a file that is there but unreadable has been
        // told ("模型文件读取错误") and fails the load.
        if (!node)
            return platform::fs::Exists(model) ? HostSceneLoad::FailedAndTold : HostSceneLoad::Loaded;
        AddToNodeList(document.nodeList, node);
        return std::nullopt;
    }
    case 3: {
        sceneText = ReplaceChar(sceneText, '!', '&');
        const std::string file = GetRecordValue("scenefile", sceneText);
        if (file.empty())
            return std::nullopt;
        document.scenePath = LowerAscii(file);
        options.modelMirrorsEnabled = 0;
        ReadIntoController(*this, ReadSceneFile, document.scenePath);
        RedrawEnabled = 1;
        if (std::string templateFile = GetRecordValue("TempleFile", sceneText); !templateFile.empty())
            TemplateFile = std::move(templateFile);
        return std::nullopt;
    }
    case 4:
        if (document.sceneMode == 0 && !GetRecordValue("RoomWidth", sceneText).empty()
            && !GetRecordValue("RoomLength", sceneText).empty())
            BuildRoomBySize();
        else
            BuildRoomFromRecords();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void CSceneController::BuildRoomBySize()
{
    RoomParams.height = 28.0f;
    RoomParams.wallTexture.clear();
    RoomParams.floorTexture.clear();
    RoomParams.ceilingTexture.clear();
    RoomParams.width = WholeHundredths(GetRecordValue("RoomWidth", sceneText));
    RoomParams.length = WholeHundredths(GetRecordValue("RoomLength", sceneText));
    if (const std::string height = GetRecordValue("RoomHeight", sceneText); !height.empty())
        RoomParams.height = WholeHundredths(height);
    RoomParams.textureTileWidth = 0.0f;
    RoomParams.textureTileLength = 0.0f;
    BuildControllerRoomShell(*this, RoomParams);
    for (irr::scene::ISceneNode* node : document.nodeList)
        quvavr::SetNodeSimplified(node, 1);
    if (const std::string fov = GetRecordValue("CameraFov", sceneText); !fov.empty()) {
        CameraFov = static_cast<float>(platform::text::ParseInt(fov));
        if (document.mainCamera)
            document.mainCamera->setFOV(static_cast<float>(CameraFov * ScenePi / 180));
    }
    RedrawEnabled = 1;
}

void CSceneController::BuildRoomFromRecords()
{
    ReadIntoController(*this, LoadSceneRecords, sceneText);
    for (irr::scene::ISceneNode* node : document.structureList) {
        quvavr::SetNodeSimplified(node, 1);
        SetLighting(node, 0, false);
    }
    PostHostCommand(protocol::HostEventText(protocol::HostEvent::RoomSize, "RoomWidth",
                                  IntToText(static_cast<int>(protocol::SceneToMm(RoomParams.width))))
                    + "&RoomLength=" + IntToText(static_cast<int>(protocol::SceneToMm(RoomParams.length)))
                    + "&RoomHeight=" + IntToText(static_cast<int>(protocol::SceneToMm(RoomParams.height))));
    if (!document.backdropTexture) {
        PostHostCommand(protocol::HostEventText(protocol::HostEvent::PhotoFile, "FileName", ""));
    } else {
        const std::string picture = TexturePathOf(document.backdropTexture);
        const std::string fitted = ModuleFolder + "\\temp\\" + Md5HexOfExistingFile(picture) + ".jpg";
        if (FitBackdropPicture(picture, fitted, viewPort.getWidth(), viewPort.getHeight()))
            document.backdropTexture = LoadTextureFile(engine->Driver(), fitted);
        PostHostCommand(protocol::HostEventText(protocol::HostEvent::PhotoFile, "FileName", fitted));
    }
    RedrawEnabled = 1;
}

bool CSceneController::PlaceSceneCameras()
{
    irr::scene::ISceneManager& scene = engine->Scene();
    if (!document.mainCamera && !document.nodeList.empty()) {
        const vector3df p = document.nodeList.front()->getPosition();
        document.mainCamera = CreateCameraNode(scene, vector3df(p.X, p.Y + 15, p.Z + 50), vector3df(p.X, p.Y + 15, p.Z));
        document.mainCamera->setFOV(static_cast<float>(CameraFov * ScenePi / 180));
        document.mainCamera->setName("camra");
        document.mainCamera->setFarValue(FarValue);
    }
    if (document.mainCamera) {
        initialEye = document.mainCamera->getPosition();
        initialTarget = document.mainCamera->getTarget();
        initialFov = document.mainCamera->getFOV();
    }
    if (!document.topCamera && !document.nodeList.empty()) {
        irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
        const irr::core::aabbox3df box = GetNodesBoundingBox(document.nodeList);
        const vector3df centre = box.getCenter();
        document.topCamera = CreateCameraNode(scene, vector3df(centre.X, 2 * box.MaxEdge.Y - box.MinEdge.Y, centre.Z), centre);
        document.topCamera->setName("topcamera");
        document.topCamera->setFOV(TopCameraFov);
        document.topCamera->setFarValue(FarValue);
        if (active)
            scene.setActiveCamera(active);
    }
    if (!document.topCamera)
        return false;

    if ((document.sceneMode == 3 || document.sceneMode == 4 || document.sceneMode == 5) && LooksStraightDown(*document.topCamera))
        TiltTopCamera(*document.topCamera);
    ViewScale = document.sceneMode == 4 ? 2.0f : 10.0f;
    if (document.sceneMode == 3) {
        if (const std::string scale = GetRecordValue("ViewScale", document.globalSettingsText); !scale.empty())
            ViewScale = static_cast<float>(ParseRecordNumber(scale));
        std::array<std::string, 6> view;
        const std::array<const char*, 6> keys{"xcam", "ycam", "zcam", "xtar", "ytar", "ztar"};
        for (std::size_t i = 0; i < keys.size(); ++i)
            view[i] = GetRecordValue(keys[i], document.globalSettingsText);
        if (std::none_of(view.begin(), view.end(), [](const std::string& value) { return value.empty(); })) {
            const auto number = [&view](std::size_t i) {
                return static_cast<float>(ParseRecordNumber(view[i]));
            };
            document.topCamera->setPosition(vector3df(number(0), number(1), number(2)));
            document.topCamera->setTarget(vector3df(number(3), number(4), number(5)));
        }
    }
    if (document.sceneMode != 4)
        document.topCamera->setProjectionMatrix(OrthographicProjection(ViewScale * 100, ViewScale * 75, 0.0005f), true);
    return true;
}

void CSceneController::AddMapCamera()
{
    irr::scene::ISceneManager& scene = engine->Scene();
    irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
    const irr::core::aabbox3df box = GetNodesBoundingBox(document.nodeList);
    const vector3df centre = box.getCenter();
    const float width = box.MaxEdge.X - box.MinEdge.X;
    const float depth = box.MaxEdge.Z - box.MinEdge.Z;
    const float extent = depth / width > 0.75f ? depth : width;
    mapWidth = 1.6f * extent;
    mapHeight = 1.2f * extent;
    document.mapCamera = scene.addCameraSceneNode(nullptr, vector3df(centre.X, box.MaxEdge.Y + 500, centre.Z),
                                         vector3df(centre.X, box.MaxEdge.Y, centre.Z), -1, false);
    document.mapCamera->setUpVector(PlanUpVector(*document.mapCamera));
    document.mapCamera->setProjectionMatrix(OrthographicProjection(mapWidth, mapHeight, 0.00025f), true);
    if (active)
        scene.setActiveCamera(active);
}

void CSceneController::AddPersonFigure()
{
    if (PersonFigureFile.empty() || !platform::fs::Exists(PersonFigureFile))
        return;
    document.personFigure = LoadModelNode(PersonFigureFile);
    if (!document.personFigure)
        return;
    selection.node = nullptr;
    quvavr::SetNodeSelected(document.personFigure, 0);
    SetLighting(document.personFigure, -1, false);
    const vector3df target = document.mainCamera->getTarget();
    document.personFigure->setPosition(vector3df(target.X, 0, target.Z));
    document.personFigure->setVisible(viewOptions.personVisible != 0);
}

void CSceneController::ChooseActiveCamera()
{
    irr::scene::ISceneManager& scene = engine->Scene();
    if (document.sceneMode == 3 || document.sceneMode == 4) {
        scene.setActiveCamera(document.topCamera);
    } else if (sceneType == 2 || (sceneType == 0 && (roomCount > 1 || SpaceType == 1))
               || (sceneType == 1 && (!scene.getActiveCamera() || scene.getActiveCamera() == document.topCamera))) {
        // A reopened design seen from above is framed as a new one is.
        if (LooksStraightDown(*document.topCamera))
            TiltTopCamera(*document.topCamera);
        document.topCamera->setFOV(TopCameraFov);
        // The first view shows the whole flat, not a speck in the middle of the frame.
        FitCameraToBox(*document.topCamera, GetNodesBoundingBox(document.nodeList), ViewAspect());
        scene.setActiveCamera(document.topCamera);
    } else if ((sceneType == 0 || sceneType == 3) && document.mainCamera) {
        scene.setActiveCamera(document.mainCamera);
    }
}

}  // namespace lib3d
