// The scene controller: clearing the scene and loading the host's scene of each type, with the
// common tail every load runs (cubes, cameras, map camera, person figure, lights, first frames).
#include "lib3d/frame/CSceneController.h"

#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/commands/files/SceneCameraSetup.h"
#include "lib3d/frame/CSceneControllerBuilders.h"

#include "lib3d/commands/bands/Subdivision.h"
#include "lib3d/commands/view/ViewCamera.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/commands/files/DefaultLights.h"
#include "lib3d/commands/files/KeptViewRestore.h"
#include "lib3d/commands/reports/PlanDataReport.h"
#include "lib3d/commands/files/SceneReading.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/dialogs/LightLimitNotice.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/Clock.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/Hashes.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NumberText.h"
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
#include "lib3d/scene/walk/SceneDescription.h"
#include "lib3d/scenetext/MissingModelNotice.h"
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
#include <utility>

namespace lib3d {

namespace {

using irr::core::vector3df;

// LoadHostScene gives this background to scene modes 3, 4 and 5 after the clearing; in other modes
// the colour already in the settings stays.
constexpr std::uint32_t LoadedSceneBackground = 0x001A334A;

// Both operands are int, so the division drops the remainder before the conversion to float. With
// a divisor of 100, for instance, "2850" would give 28 and not 28.5, so room sizes built this way
// are whole scene units.
float WholeHundredths(const std::string& text)
{
    return static_cast<float>(platform::text::ParseInt(text) / static_cast<int>(protocol::kMmPerSceneUnit));
}

// Lighting of one material slot, or of all of them (slot -1), in the records of our nodes and
// in Irrlicht's own materials of any other node.
void SetLighting(irr::scene::ISceneNode* node, int slot, bool on)
{
    // A node that has material records is handled through them alone; its Irrlicht materials are
    // then left untouched. Only a node with an empty record list reaches the second loop.
    const auto records = quvavr::NodeMaterials(node);
    if (!records.empty()) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            // The slot is compared with the index and never used as one, so a slot past the end
            // changes nothing. The sign is tested before the cast, because -1 cast to an unsigned
            // type would be a huge slot number that matches no index.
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
    // Irrlicht's OnAnimate skips an invisible node, so this call is what gives a hidden one its
    // transformation. It multiplies with the parent's absolute transformation, which must be
    // current by then.
    node->updateAbsolutePosition();
}

}  // namespace

// Empties everything that belongs to the loaded scene, in an order where holders let go before the
// things they hold are destroyed. The scene text, scene type and scene mode are left alone, since
// LoadHostScene calls this first and reads them afterwards. A new member that points at a node,
// texture or mesh of the scene must be reset here too.
void CSceneController::ClearScene()
{
    if (!engine)
        return;
    // The cabinets first: their parts refer to nodes of the scene that goes next.
    session.cabinet.Realiser().ClearCabinetScene();
    // Entries with a name stay, so a later scene can use those meshes again. The nameless ones
    // must go before RemoveSceneTextures runs, since that method keeps the pictures of every mesh
    // still in the cache.
    std::erase_if(session.document.meshCache, [](const MeshCacheEntry& entry) { return entry.name.empty(); });
    session.document.modelMaterialNames.clear();
    // Nothing may be drawn between this and the clearing of the scene in the next call: the old
    // nodes still exist, and their materials may refer to textures that were just removed.
    RemoveSceneTextures();
    engine->Extras().ClearScene();

    // Swapping with an empty temporary gives back the vector's storage as well, which clear()
    // would keep. The lists hold plain pointers, so emptying them deletes no node.
    std::vector<irr::scene::ISceneNode*>().swap(session.document.nodeList);
    session.document.structureList.Release();
    std::vector<irr::scene::ICameraSceneNode*>().swap(session.document.list3);
    std::vector<irr::scene::ICameraSceneNode*>().swap(session.document.list4);
    // The floors of the room shell went with the scene: kept, the list could only dangle.
    std::vector<irr::scene::ISceneNode*>().swap(session.document.floorList);
    session.undo.Clear();
    session.document.editedTextureNames.clear();
    session.document.editedMaterials.clear();
    session.document.copiedMaterial.reset();
    session.document.dialogLights.clear();
    session.document.lights = SceneLightList{};  // frees the storage too
    session.document.nodeGroupList.clear();

    // Every node pointer of the controller named a node of the cleared scene.
    session.selection.Clear();
    session.hostChannel.pendingTransformNode = nullptr;
    session.document.ceilingNode = nullptr;
    session.document.floorNode = nullptr;
    session.document.mainLight = nullptr;
    session.document.mainCamera = nullptr;
    session.document.topCamera = nullptr;
    session.document.mapCamera = nullptr;
    session.document.auxCamera = nullptr;
    currentViewCamera = nullptr;
    session.document.skyBox = nullptr;
    session.document.backdropTexture = nullptr;
    session.document.lightBandTexture = nullptr;
    session.document.helperCube = nullptr;
    session.document.markerCube = nullptr;
    session.document.personFigure = nullptr;
    session.document.scenePath.clear();
    session.document.missingModelFiles.clear();
    session.document.missingLaidPictures.clear();
    session.document.builtPlanNames.clear();
    session.document.globalSettingsText.clear();
    session.document.ceilingSettingsText.clear();
    session.hostChannel.hostNote.clear();
    drag.dragStartText.clear();
    // LoadHostScene later shows the outlines when this is 1 or more. Reset here, it can only reach
    // that value through what the new scene's build sets.
    session.document.wireState = 0;
    // The edge strips are the plan's own: a plan without "VombEdge" gets none, whatever came before.
    session.document.ceilingEdgeMode = 0;
    session.settings.roomCount = 0;
    // Stays 0 while the next scene is being built. LoadHostScene sets it to 1 after its closing
    // frames, and some of the builders do so earlier.
    RedrawEnabled = 0;
    // These are the map sizes for a scene extent of 1. AddMapCamera uses the same two factors,
    // multiplied by the real extent.
    mapWidth = 1.6f;
    mapHeight = 1.2f;
    drag.eyeHeight = 0.0f;

    session.document.wallRecordList.ClearWallRecords();
    session.document.surfaceRecordList.ClearSurfaceRecords();
    session.document.faceMaterialTable.entries.clear();
    // Last: every holder of the scene's meshes above has let them go.
    session.document.outlines.ForgetUnheldMeshOutlines();
    DrawBlankFrame();
}

// Collects the textures that are needed beyond the scene, then removes every other texture from
// the driver. ClearScene has to drop the nameless cache entries first, or their pictures would
// count as needed.
void CSceneController::RemoveSceneTextures()
{
    // The meshes kept by name and the logo survive the scene, and so must their pictures: the
    // engine's materials do not hold their textures.
    std::set<const irr::video::ITexture*> kept;
    // The logo may not be loaded yet, and material layers without a picture give null as well. A
    // null in the set does no harm, because it is only compared with textures the driver really
    // has.
    kept.insert(logoTexture);
    for (const MeshCacheEntry& entry : session.document.meshCache) {
        // An entry may have a name and no mesh; it has no pictures to keep.
        if (!entry.mesh)
            continue;
        for (irr::u32 b = 0; b < entry.mesh->getMeshBufferCount(); ++b) {
            const irr::video::SMaterial& material = entry.mesh->getMeshBuffer(b)->getMaterial();
            for (irr::u32 t = 0; t < irr::video::MATERIAL_MAX_TEXTURES; ++t)
                kept.insert(material.getTexture(t));
        }
    }
    irr::video::IVideoDriver& driver = engine->Driver();
    // Runs from the last index down, because a removal shifts the later textures one place
    // forward. With five textures, removing number 3 moves number 4 into its place, and number 4
    // has been looked at already. Counting upwards would skip it.
    for (irr::u32 i = driver.getTextureCount(); i-- > 0;) {
        irr::video::ITexture* texture = driver.getTextureByIndex(i);
        if (!kept.contains(texture))
            driver.removeTexture(texture);
    }
}

// Clears the old scene, lets BuildHostScene make the new one by scene type, then runs the common
// tail. The tail's order matters: transformations come before cameras, cameras before the map
// camera and the person figure, and the notices come after the closing frames. Failed is returned
// without an engine or when the cameras cannot be placed; BuildHostScene can end the load with a
// result of its own.
CSceneController::HostSceneLoad CSceneController::LoadHostScene()
{
    if (!engine)
        return HostSceneLoad::Failed;
    // The scene's textures go into the engine's own context.
    (void)engine->MakeContextCurrent();
    ClearScene();
    if (session.document.sceneMode == 3 || session.document.sceneMode == 4 || session.document.sceneMode == 5)
        session.settings.backgroundColour = LoadedSceneBackground;
    // An empty text is a valid request for an empty view, so it counts as loaded. The tail does
    // not run: no cameras are placed, and RedrawEnabled stays 0 from the clearing.
    if (session.settings.sceneText.empty()) {
        DrawBlankFrame();
        return HostSceneLoad::Loaded;
    }
    // A scene built from the plan takes back, once, what the 3D view held when the host left it.
    const KeptSceneWork kept =
        session.settings.sceneType == 0 ? std::exchange(session.keptWork, KeptSceneWork{}) : KeptSceneWork{};
    irr::video::IVideoDriver& driver = engine->Driver();
    irr::scene::ISceneManager& scene = engine->Scene();
    // The flag acts only on textures created after it is set, so it has to come before the build.
    driver.setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
    // The type 3 build switches the mirrors off. The value is put back between the two closing
    // frames below.
    const std::uint8_t mirrorsBefore = session.options.modelMirrorsEnabled;

    // A value here ends the load without the tail. Only the type 2 branch returns one, and it does
    // not touch the mirror option, so leaving before the option is put back loses nothing.
    if (const std::optional<HostSceneLoad> ended = BuildHostScene(kept))
        return *ended;
    if ((session.settings.sceneType == 0 || session.settings.sceneType == 1) && SpaceType != 1 && session.settings.quickState == 0) {
        // Finer lighting; walls only while their subdivision is switched on.
        SubdivideLoadedScene(session, static_cast<float>(session.settings.subdivisionParameter), SubdivideKind3 != 0);
    }
    // Types 1, 2 and 3 switch the moving of objects off. Types 0 and 4 leave the setting as it
    // was.
    if (session.settings.sceneType > 0 && session.settings.sceneType != 4)
        MoveObjectsEnabled = 0;
    SceneRootNode = scene.getRootSceneNode();
    // The outline scenes show their outlines, and so does a scene saved with them on.
    engine->Extras().SetOutlinesShown(session.document.sceneMode == 4 || session.document.sceneMode == 5 || session.document.wireState >= 1);

    // Both cubes are added after the build and are not entered in nodeList, so the bounding box
    // that AddMapCamera takes from that list does not include them. They hang under the root node
    // and stay hidden until other code shows them.
    session.document.helperCube = scene.addCubeSceneNode(1.0f, nullptr, -1);
    session.document.helperCube->getMaterial(0).Wireframe = true;
    session.document.helperCube->setRotation(vector3df(0, 0, 45));
    session.document.helperCube->setVisible(false);
    session.document.markerCube = scene.addCubeSceneNode(1.0f, nullptr, -1);
    session.document.markerCube->getMaterial(0).Wireframe = true;
    session.document.markerCube->getMaterial(0).EmissiveColor = irr::video::SColor(0xFFFF0000);
    // The emissive colour only has an effect on a lit material, so lighting must be on for the red
    // to appear.
    session.document.markerCube->getMaterial(0).Lighting = true;
    session.document.markerCube->setVisible(false);

    // One time for all nodes, so that their animators stand at the same moment. Irrlicht does not
    // refresh absolute transformations when a position is set, so this pass has to come before the
    // code below that places cameras and measures the nodes.
    const irr::u32 time = GetMilliseconds();
    for (irr::scene::ISceneNode* node : session.document.nodeList)
        BringUpToDate(node, time);

    // On failure the scene built so far stays in place, but the tail stops here and SceneLoaded is
    // not set by this load.
    if (!PlaceSceneCameras(session))
        return HostSceneLoad::Failed;
    // Only the mark on the node is taken off; the selection still names it at this point.
    if (session.selection.node)
        quvavr::SetNodeSelected(session.selection.node, 0);
    // This test also guards AddPersonFigure, which reads the main camera's target without a null
    // test of its own.
    if (session.document.topCamera && session.document.mainCamera) {
        AddMapCamera();
        AddPersonFigure();
    }
    ChooseActiveCamera(session);
    if ((session.settings.sceneType == 0 || session.settings.sceneType == 2) && session.document.topCamera)
        PlaceDefaultLights(session);
    if ((session.settings.sceneType == 0 || session.settings.sceneType == 1) && !session.document.skyBox) {
        // A house stands on the ground under the day's sky, not in an empty colour.
        SessionSceneHost services(session);
        SceneBuild build = MakeSceneBuild(session, services);
        AddWindowLights(build, 0);
    }
    // For types other than 0 the kept work is a default-made, empty one, so only a plan scene can
    // get an earlier view back.
    RestoreKeptView(session, kept, MatLightByLast == 1);
    session.document.builtPlanNames = PiecePlanNames(session);

    // Loaded once and then kept, since RemoveSceneTextures spares it. While the file is missing
    // the pointer stays null, and the next load looks for it again.
    if (session.settings.logoEnabled == 1 && !logoTexture) {
        const std::string logo = ModuleFolder + "\\media\\logo.tga";
        if (platform::fs::Exists(logo)) {
            driver.setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
            logoTexture = LoadTextureFile(driver, logo);
        }
    }
    RenderFrame();
    // The first frame is drawn with the option as the build left it, the second with the user's
    // own setting. For a type 3 scene this means one frame without mirrors before they may come
    // in.
    session.options.modelMirrorsEnabled = mirrorsBefore;
    RenderFrame();
    if (EngineWindow* window = GetEngineWindow())
        window->setFocus();
    RedrawEnabled = 1;
    SceneLoaded = 1;

    // Told once the scene stands, so that the user sees the grey boxes the message speaks of.
    TellMissingModels(session.document.missingModelFiles, ActiveWindowHandle());
    TellMissingLaidPictures(session.document.missingLaidPictures, ActiveWindowHandle());
    // The null driver (no display) lights nothing at all: its limit of 0 is no advice to give.
    if (session.options.softwareDevice == 0 && driver.getDriverType() != irr::video::EDT_NULL
        && session.CountActiveLights() > static_cast<int>(driver.getMaximalDynamicLightAmount()))
        ShowLightLimitNotice();
    // Sent as the last step, when the scene stands, both frames are drawn and the notices above
    // have been given.
    if (session.settings.sceneType == 1)
        session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::AllSceneLoaded));
    return HostSceneLoad::Loaded;
}

// Builds the scene by its type. An empty result tells LoadHostScene to go on with the common tail;
// a value ends the load with that result. An unknown type builds nothing and still gets the tail.
std::optional<CSceneController::HostSceneLoad> CSceneController::BuildHostScene(const KeptSceneWork& kept)
{
    switch (session.settings.sceneType) {
    case 0:
        BuildSceneFromDescription(*this, session.settings.sceneText, kept);
        return std::nullopt;
    case 1:
        ReadIntoSession(session, LoadSceneRecords, session.settings.sceneText);
        return std::nullopt;
    case 2: {
        // GetRecordValue needs '&' between the fields, and this text may have '!' there.
        // "modelfile=a.3ds!QvpWord=x" becomes "modelfile=a.3ds&QvpWord=x". The changed text is
        // stored, so later readers of the scene text see this form.
        session.settings.sceneText = ReplaceChar(session.settings.sceneText, '!', '&');
        // Set before the model is loaded. A text without the field leaves the earlier password in
        // place.
        if (std::string password = GetRecordValue("QvpWord", session.settings.sceneText); !password.empty())
            session.settings.packagePassword = std::move(password);
        const std::string model = GetRecordValue("modelfile", session.settings.sceneText);
        if (model.empty())
            return std::nullopt;
        irr::scene::ISceneNode* node = session.LoadModelNode(model);
        // A missing file leaves the blank view; a file that is there but unreadable has been
        // told ("模型文件读取错误") and fails the load.
        if (!node)
            return platform::fs::Exists(model) ? HostSceneLoad::FailedAndTold : HostSceneLoad::Loaded;
        // The tail brings only listed nodes up to date and AddMapCamera measures only listed
        // nodes, so the model has to be entered here.
        AddToNodeList(session.document.nodeList, node);
        return std::nullopt;
    }
    case 3: {
        session.settings.sceneText = ReplaceChar(session.settings.sceneText, '!', '&');
        const std::string file = GetRecordValue("scenefile", session.settings.sceneText);
        if (file.empty())
            return std::nullopt;
        // As named: its side folder holds the scene's pictures, and a lowered path could name
        // a twin folder that differs only in case.
        session.document.scenePath = file;
        // Off while the file is read and for the first closing frame; LoadHostScene then puts the
        // earlier value back.
        session.options.modelMirrorsEnabled = 0;
        ReadIntoSession(session, ReadSceneFile, session.document.scenePath);
        RedrawEnabled = 1;
        // A scene without this field keeps the template file named before.
        if (std::string templateFile = GetRecordValue("TempleFile", session.settings.sceneText); !templateFile.empty())
            TemplateFile = std::move(templateFile);
        return std::nullopt;
    }
    // A room by size needs scene mode 0 and both of its sides. With RoomWidth alone, or in any
    // other mode, the text is read as scene records instead.
    case 4:
        if (session.document.sceneMode == 0 && !GetRecordValue("RoomWidth", session.settings.sceneText).empty()
            && !GetRecordValue("RoomLength", session.settings.sceneText).empty())
            BuildRoomBySize();
        else
            BuildRoomFromRecords();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Makes a plain room from the sizes in the scene text. RoomParams outlives a single room, so
// texture names and tile sizes are emptied before the shell is built; otherwise those of the
// previous room could carry over.
void CSceneController::BuildRoomBySize()
{
    // This default, in scene units, stands unless the text gives a RoomHeight.
    RoomParams.height = 28.0f;
    RoomParams.wallTexture.clear();
    RoomParams.floorTexture.clear();
    RoomParams.ceilingTexture.clear();
    RoomParams.width = WholeHundredths(GetRecordValue("RoomWidth", session.settings.sceneText));
    RoomParams.length = WholeHundredths(GetRecordValue("RoomLength", session.settings.sceneText));
    if (const std::string height = GetRecordValue("RoomHeight", session.settings.sceneText); !height.empty())
        RoomParams.height = WholeHundredths(height);
    RoomParams.textureTileWidth = 0.0f;
    RoomParams.textureTileLength = 0.0f;
    BuildControllerRoomShell(*this, RoomParams);
    // Has to follow the building of the shell, which is what fills the list after the clearing.
    for (irr::scene::ISceneNode* node : session.document.nodeList)
        quvavr::SetNodeSimplified(node, 1);
    // The field is in degrees and Irrlicht wants radians: 60 gives about 1.047. The value is kept
    // in CameraFov even when there is no main camera yet to take it.
    if (const std::string fov = GetRecordValue("CameraFov", session.settings.sceneText); !fov.empty()) {
        CameraFov = static_cast<float>(platform::text::ParseInt(fov));
        if (session.document.mainCamera)
            session.document.mainCamera->setFOV(static_cast<float>(CameraFov * ScenePi / 180));
    }
    RedrawEnabled = 1;
}

// Reads the room from its records, then tells the host the room's size and its backdrop picture.
// The messages come after the reading because they report what it left in RoomParams and in the
// backdrop texture.
void CSceneController::BuildRoomFromRecords()
{
    ReadIntoSession(session, LoadSceneRecords, session.settings.sceneText);
    for (irr::scene::ISceneNode* node : session.document.structureList) {
        quvavr::SetNodeSimplified(node, 1);
        // Only the first material slot loses its lighting; further slots of the same node keep
        // theirs.
        SetLighting(node, 0, false);
    }
    // One message carries all three sizes in millimetres: the helper writes the first field and
    // the other two are appended. The casts to int drop any fraction of a millimetre.
    session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::RoomSize, "RoomWidth",
                                  IntToText(static_cast<int>(protocol::SceneToMm(RoomParams.width))))
                    + "&RoomLength=" + IntToText(static_cast<int>(protocol::SceneToMm(RoomParams.length)))
                    + "&RoomHeight=" + IntToText(static_cast<int>(protocol::SceneToMm(RoomParams.height))));
    // The host gets this message without a backdrop too; an empty file name stands for no picture.
    if (!session.document.backdropTexture) {
        session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::PhotoFile, "FileName", ""));
    } else {
        const std::string picture = TexturePathOf(session.document.backdropTexture);
        const std::string fitted = ModuleFolder + "\\temp\\" + Md5HexOfExistingFile(picture) + ".jpg";
        // The picture is fitted to the present size of the view port. The texture is changed only
        // when that succeeds; otherwise the one already loaded stays.
        if (FitBackdropPicture(picture, fitted, viewPort.getWidth(), viewPort.getHeight()))
            session.document.backdropTexture = LoadTextureFile(engine->Driver(), fitted);
        session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::PhotoFile, "FileName", fitted));
    }
    RedrawEnabled = 1;
}

// Adds a camera that looks straight down on the listed nodes with a parallel projection, wide
// enough to show them all with a margin.
void CSceneController::AddMapCamera()
{
    irr::scene::ISceneManager& scene = engine->Scene();
    // Set active again at the end, so that adding the map camera does not change the user's view.
    irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
    const irr::core::aabbox3df box = GetNodesBoundingBox(session.document.nodeList);
    const vector3df centre = box.getCenter();
    const float width = box.MaxEdge.X - box.MinEdge.X;
    const float depth = box.MaxEdge.Z - box.MinEdge.Z;
    // The map is 1.6 by 1.2, a shape of 4 to 3, so 0.75 decides which side is the tight one. Nodes
    // 100 wide and 80 deep give 0.8: the extent is 80 and the map 128 by 96. At 100 by 50 the
    // extent is 100 and the map 160 by 120.
    const float extent = depth / width > 0.75f ? depth : width;
    mapWidth = 1.6f * extent;
    mapHeight = 1.2f * extent;
    session.document.mapCamera = scene.addCameraSceneNode(nullptr, vector3df(centre.X, box.MaxEdge.Y + 500, centre.Z),
                                         vector3df(centre.X, box.MaxEdge.Y, centre.Z), -1, false);
    // The camera looks along the Y axis, and the usual up vector (0, 1, 0) would lie on that same
    // line and define no orientation. It therefore needs an up vector that lies in the plan.
    session.document.mapCamera->setUpVector(PlanUpVector(*session.document.mapCamera));
    // The second argument tells Irrlicht that the matrix is a parallel projection; the camera
    // cannot see that from the matrix itself.
    session.document.mapCamera->setProjectionMatrix(OrthographicProjection(mapWidth, mapHeight, 0.00025f), true);
    if (active)
        scene.setActiveCamera(active);
}

// Puts the person figure where the main camera looks. Without a configured file, or when loading
// fails, personFigure stays null, so users of it must test for that. The caller makes sure that a
// main camera exists.
void CSceneController::AddPersonFigure()
{
    if (PersonFigureFile.empty() || !platform::fs::Exists(PersonFigureFile))
        return;
    // The figure is not entered in nodeList here, unlike the model of a type 2 scene.
    session.document.personFigure = session.LoadModelNode(PersonFigureFile);
    if (!session.document.personFigure)
        return;
    // The figure must not start out as the selected object. This also drops a selection made while
    // the scene was loading.
    session.selection.node = nullptr;
    quvavr::SetNodeSelected(session.document.personFigure, 0);
    SetLighting(session.document.personFigure, -1, false);
    // Only X and Z come from the target. Height 0 keeps the figure at ground level even when the
    // camera looks at a point above it.
    const vector3df target = session.document.mainCamera->getTarget();
    session.document.personFigure->setPosition(vector3df(target.X, 0, target.Z));
    session.document.personFigure->setVisible(session.viewOptions.personVisible != 0);
}

}  // namespace lib3d
