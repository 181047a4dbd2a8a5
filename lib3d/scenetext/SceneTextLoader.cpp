// The two passes of the scene text loader: header values, groups, nodes, lights, cameras and the
// background first; after the host has been told to refresh, product models and attached lights.
#include "lib3d/scenetext/SceneTextLoader.h"

#include "lib3d/records/GlobalState.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scenetext/SceneTextNodeRecords.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lib3d {

namespace {

namespace text = platform::text;
using irr::core::vector3df;
using irr::scene::ICameraSceneNode;
using irr::scene::ISceneNode;

constexpr float CameraFarValue = 100000.0f;

// The room size keys are millimetres; the room keeps whole 100-mm units.
float WholeHundreds(std::string_view value)
{
    return static_cast<float>(text::ParseInt(value) / static_cast<int>(protocol::kMmPerSceneUnit));
}

// The side folder of the current scene path holds the models and pictures the saved text names
// by file name only: the look-ups search it from now on, also in a process that never saved, and
// first, also when an earlier scene of the session opened it: a scene opened in between would
// otherwise give it its own models of the same names.
void AddSceneResourcePath(const std::string& path)
{
    std::string folders = path;
    for (const std::string& known : SplitByDelimiter(SceneResourceFolder, ",")) {
        if (!known.empty() && known != path)
            folders += "," + known;
    }
    SceneResourceFolder = std::move(folders);
}

void ReadHeaderRecord(SceneTextLoad& load, const SceneRecord& record)
{
    SceneDocument& document = load.build.document;
    const auto present = [&record](std::string_view key, auto&& apply) {
        if (const std::string value = record.Value(key); !value.empty())
            apply(value);
    };
    present("RoomWidth", [](const std::string& v) { RoomParams.width = WholeHundreds(v); });
    present("RoomLength", [](const std::string& v) { RoomParams.length = WholeHundreds(v); });
    present("RoomHeight", [](const std::string& v) { RoomParams.height = WholeHundreds(v); });
    present("qv3dfilepath", [&document](const std::string& v) {
        if (document.scenePath.empty())
            document.scenePath = v;
        AddSceneResourcePath(document.scenePath);
    });
    present("QvpWord", [&load](const std::string& v) { load.build.services.SetPackagePassword(v); });
    present("Camera", [&load](const std::string& v) { load.cameraFlag = text::ParseInt(v); });
    present("ViewScale", [](const std::string& v) { ViewScale = static_cast<float>(ParseRecordNumber(v)); });
    present("wireState", [&document](const std::string& v) { document.wireState = text::ParseInt(v); });
    present("SpaceType", [](const std::string& v) { SpaceType = text::ParseInt(v); });
    present("GroupArray", [&load, &document](const std::string& v) {
        const TextList names = SplitByDelimiter(v, ",");
        for (irr::u32 i = 0; i < names.size(); ++i) {
            document.nodeGroupList.push_back(NewNodeGroup(names[i]));
            load.groups.push_back(document.nodeGroupList.back().get());
        }
    });
}

// A top-view camera looking straight down draws the plan to scale: ViewScale * 100 scene units
// across the view.
void MakeOrthographic(const SceneHost& services, ICameraSceneNode& camera)
{
    const float width = ViewScale * 100.0f;
    const irr::core::dimension2di view = services.ViewSize();
    const float viewWidth = static_cast<float>(view.Width);
    const float viewHeight = static_cast<float>(view.Height);
    // Without a view yet the picture is square rather than infinitely tall.
    const float height = viewWidth > 0 && viewHeight > 0 ? width * viewHeight / viewWidth : width;
    camera.setProjectionMatrix(OrthographicProjection(width, height, 0.0005f), true);
}

void ReadCameraRecord(SceneTextLoad& load, const SceneRecord& record)
{
    SceneDocument& document = load.build.document;
    const auto number = [&record](std::string_view key) {
        return static_cast<float>(ParseRecordNumber(record.Value(key)));
    };
    const vector3df eye = PlacementToScene({number("xpos"), number("ypos"), number("zpos")});
    const vector3df target = PlacementToScene({number("xpost"), number("ypost"), number("zpost")});
    ICameraSceneNode* camera = CreateCameraNode(load.build.scene, eye, target);
    camera->setName(record.Value("camname").c_str());  // a room's camera is named by its room
    camera->setFOV(number("fov"));
    camera->setFarValue(CameraFarValue);
    std::string info = record.Value("info");
    if (record.Value("type") == "1") {
        document.topCamera = camera;
        if (eye.X == target.X && eye.Z == target.Z)
            MakeOrthographic(load.build.services, *camera);
    } else {
        document.mainCamera = camera;
        // Without a placed camera's settings it is the flat's own eye, saved under its room's
        // name: the level and starting views look through it again.
        if (info.empty())
            document.list3.push_back(camera);
    }
    if (!info.empty()) {
        info = protocol::UnpackProductRecord(info);
        quvavr::SetNodeText(camera, "Info", info);
        const double width = ParseRecordNumber(SceneRecordValue(info, "Width"));
        const double height = ParseRecordNumber(SceneRecordValue(info, "Height"));
        if (width > 0 && height > 0)
            camera->setAspectRatio(static_cast<float>(width / height));
    }
    if (record.Value("active") == "1")
        load.activationCamera = camera;
}

void ReadBackgroundRecord(SceneTextLoad& load, const SceneRecord& record)
{
    SceneDocument& document = load.build.document;
    const std::string path = ResolveTextureFile(record.Value("bitmap"));
    if (path.empty())
        return;
    irr::scene::ISceneManager& scene = load.build.scene;
    irr::video::ITexture* texture = LoadTextureFile(load.engine.Driver(), path);
    if (!texture)
        return;
    document.backdropTexture = texture;
    if (document.skyBox)
        load.engine.Extras().RemoveNode(document.skyBox);
    document.skyBox = scene.addSkyBoxSceneNode(texture, texture, texture, texture, texture, texture, nullptr, -1);
}

// The light of the record at `index`, noted with its record when the record made a new one.
void MakeLight(SceneTextLoad& load, std::size_t index, ISceneNode* parent)
{
    SceneLightList& lights = load.build.document.lights;
    const std::size_t before = lights.size();
    const ISceneNode* light = CreateLightFromRecord(load.build.scene, lights, load.texts[index], parent);
    if (light && lights.size() > before)
        load.lightRecords.emplace(light, index);
}

void FirstPassRecord(SceneTextLoad& load, std::size_t index)
{
    const SceneRecord& record = load.records[index];
    const std::string name = record.Value("name");
    if (name.empty()) {
        ReadHeaderRecord(load, record);
        return;
    }
    if (!record.Value("file").empty()) {
        BuildFirstPassNode(load, index);
        return;
    }
    if (name == "light") {
        if (record.Value("parent").empty())
            MakeLight(load, index, nullptr);
    } else if (name == "camera") {
        ReadCameraRecord(load, record);
    } else if (name == "backimage") {
        ReadBackgroundRecord(load, record);
    }
}

void ActivateCameras(SceneTextLoad& load)
{
    SceneDocument& document = load.build.document;
    irr::scene::ISceneManager& scene = load.build.scene;
    if (ICameraSceneNode* chosen = load.activationCamera) {
        scene.setActiveCamera(chosen);
        if (chosen != document.topCamera)
            document.mainCamera = chosen;
    } else if (load.cameraFlag != 0 && document.topCamera) {
        scene.setActiveCamera(document.topCamera);
    } else if (load.cameraFlag == 0 && document.mainCamera) {
        scene.setActiveCamera(document.mainCamera);
    }
    if (const ICameraSceneNode* camera = document.mainCamera)
        load.build.services.KeepInitialView(*camera);
}

// A light of a product: on the node of its saved identity, or else on the node of its position
// among the text's node records; not made when that node is not there.
void AttachLight(SceneTextLoad& load, std::size_t index)
{
    const SceneRecord& record = load.records[index];
    ISceneNode* parent = nullptr;
    if (const std::string id = record.Value("NodeID"); !id.empty()) {
        const auto found = load.savedIdentities.find(text::ParseInt(id));
        if (found == load.savedIdentities.end())
            return;
        parent = found->second;
    } else {
        const int position = text::ParseInt(record.Value("parent"));
        if (position < 0 || static_cast<std::size_t>(position) >= load.nodeTable.size())
            return;
        parent = load.nodeTable[static_cast<std::size_t>(position)];
    }
    if (parent)
        MakeLight(load, index, parent);
}

void SecondPass(SceneTextLoad& load)
{
    const std::size_t count = load.records.size();
    std::size_t tableIndex = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const SceneRecord& record = load.records[index];
        const std::string name = record.Value("name");
        if (name == "ComposeGroup") {
            (void)load.build.services.LoadSavedComposition(record.Text(), [&load](int savedId) -> irr::scene::ISceneNode* {
                const auto found = load.savedIdentities.find(savedId);
                return found == load.savedIdentities.end() ? nullptr : found->second;
            });
        } else if (!name.empty() && !record.Value("file").empty()) {
            BuildSecondPassNode(load, index, tableIndex);
            ++tableIndex;
        } else if (name == "light" && !record.Value("parent").empty()) {
            AttachLight(load, index);
        }
        const std::size_t percent = 100 * (index + 1) / count;
        load.build.services.PostHostCommand(protocol::LoadProgressText(static_cast<long long>(percent)));
    }
}

// Products are built in the second pass, after the other nodes: the nodes of the text's records
// take back, among the places they hold in the list, the order the text saved them in, so that
// a design opened and saved again lists its nodes as before.
void RestoreSavedOrder(SceneTextLoad& load)
{
    std::unordered_map<const ISceneNode*, std::size_t> savedAt;
    for (std::size_t i = 0; i < load.nodeTable.size(); ++i)
        if (load.nodeTable[i])
            savedAt.emplace(load.nodeTable[i], i);
    std::vector<ISceneNode*>& list = load.build.document.nodeList;
    std::vector<std::size_t> places;
    std::vector<ISceneNode*> nodes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (savedAt.contains(list[i])) {
            places.push_back(i);
            nodes.push_back(list[i]);
        }
    }
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&savedAt](const ISceneNode* a, const ISceneNode* b) { return savedAt.at(a) < savedAt.at(b); });
    for (std::size_t k = 0; k < places.size(); ++k)
        list[places[k]] = nodes[k];
}

// Walls, floors and ceilings of the library's own single-material meshes belong to the room
// structure, also when their record did not say so.
void CompleteStructureList(SceneDocument& document)
{
    for (ISceneNode* node : document.nodeList) {
        const int kind = quvavr::GetNodeKind(node);
        if (kind != NodeKindWall && kind != NodeKindFloor && kind != NodeKindCeiling)
            continue;
        if (node->getID() <= 0 || node->getMaterialCount() != 1)
            continue;
        if (!document.structureList.contains(node))
            document.structureList.push_back(node);
    }
}

}  // namespace

void LoadSceneRecords(SceneBuild& build, quvavr::EngineDevice& engine, std::string_view sceneText)
{
    // Thousands of records name the same few models: each path and folder is looked at once.
    const platform::fs::ResolveCache resolvedPaths;
    SceneTextLoad load(build, engine, SplitByDelimiter(sceneText, "!"));
    SpaceType = 0;

    for (std::size_t index = 0; index < load.records.size(); ++index)
        FirstPassRecord(load, index);
    ActivateCameras(load);
    build.services.RenderFrame();
    build.services.PostHostCommand(protocol::HostEventText(protocol::HostEvent::Refresh));

    SecondPass(load);
    RestoreSavedOrder(load);
    // In the text's order, so that a design opened and saved again lists its lights as before.
    load.build.document.lights.ReorderBy([&load](const SceneLight& light) -> std::optional<std::size_t> {
        const auto found = load.lightRecords.find(light.node.get());
        return found == load.lightRecords.end() ? std::nullopt : std::optional(found->second);
    });
    build.document.savedNodeHandles.clear();
    for (const auto& [saved, node] : load.savedIdentities)
        build.document.savedNodeHandles[saved] = engine.Extras().Nodes().HandleOf(node).v;

    build.services.ClearSelection();
    CompleteStructureList(build.document);
    RedrawEnabled = 1;
}

}  // namespace lib3d
