// The scene controller: the commands that bring models into the scene or swap them: a model file
// picked in a dialog, a catalogue product, a palette drop, a group file, the replacement of the
// selection, and the selection's wire outline written out.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/ActiveWindow.h"
#include "lib3d/commands/ModelLoading.h"
#include "lib3d/commands/ModelPlacement.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/NodeSizing.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/models/GroupFileNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/models/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/models/NodeGroups.h"
#include "lib3d/scene/models/NodeTurns.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"

#include <IMeshCache.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace lib3d {

namespace {

namespace ui = platform::ui;
namespace text = platform::text;

// A file name from a record that must stay in its folder: no folders, no "..".
bool PlainFileName(std::string_view name)
{
    return !name.empty() && name.find_first_of("\\/") == std::string_view::npos
           && name.find("..") == std::string_view::npos;
}

// `folder` + "\" + name, refused (empty) for a name that could leave the folder.
std::string FileInFolder(std::string_view folder, std::string_view name)
{
    if (!PlainFileName(name) || !platform::fs::Join(folder, name))
        return {};
    return std::string(folder) + "\\" + std::string(name);
}

// The catalogue's model: what the lookup finds for `file`, else "\models\" + sn with ".c3d",
// ".x", or ".3ds" taken untested. Empty when neither gives a name.
std::string ProductModelFile(std::string_view file, std::string_view sn)
{
    if (std::string found = ResolveModelFile(file); !found.empty())
        return found;
    const std::string folder = platform::fs::ProgramPath("\\models");
    for (const char* extension : {".c3d", ".x"}) {
        const std::string path = FileInFolder(folder, std::string(sn) + extension);
        if (!path.empty() && platform::fs::Exists(path))
            return path;
    }
    return FileInFolder(folder, std::string(sn) + ".3ds");
}

std::optional<double> ModelValue(std::string_view key, std::string_view record)
{
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return text::ParseDouble(value);
}

}  // namespace

void CSceneController::ApplyWireOutlineRule(irr::scene::ISceneNode* node, bool wasCached)
{
    if (!node || wasCached)
        return;
    const bool modelMode = document.sceneMode == 4 || document.sceneMode == 5;
    if (!modelMode && document.wireState < 1)
        return;
    AddWireOutline(document.outlines, {std::max(document.wireState, 1), platform::fs::GetProgramFolder()}, node);
}

void CSceneController::OpenModelFileCommand(std::string_view filter)
{
    ui::OpenDialog dialog;
    dialog.Filter = filter.empty() ? std::string("三维模型 |*.3ds;*.x;*.c3d;*.z3d|所有文件(*.*)|*.*|") : std::string(filter);
    if (dialog.Execute(ActiveWindowHandle()) && engine) {
        const bool cached = IsModelCached(dialog.FileName);
        irr::scene::ISceneNode* node = nullptr;
        if (modelLoadOption) {
            node = LoadModelMeshNode(ModelLoadScene{document, *engine, sceneType, false}, dialog.FileName);
            if (node)
                SetSelectedNode(node);
        } else {
            node = LoadModelNode(dialog.FileName);
        }
        if (node) {
            quvavr::SetNodeText(node, "Info", "PartsID=-1");
            AddToNodeList(document.nodeList, node);
            if (selectionInfo)
                selectionInfo(node);
            ApplyWireOutlineRule(node, cached);
        }
    }
    FocusEngineWindow();
}

bool CSceneController::IsModelCached(std::string_view path) const
{
    const std::string lower = LowerAscii(path);
    if (std::any_of(document.meshCache.begin(), document.meshCache.end(),
                    [&lower](const MeshCacheEntry& entry) { return !entry.name.empty() && LowerAscii(entry.name) == lower; }))
        return true;
    if (!engine)
        return false;
    const std::optional<std::filesystem::path> file = platform::fs::Resolve(path);
    irr::scene::IMeshCache* cache = engine->Scene().getMeshCache();
    return cache->getMeshByName(std::string(path).c_str()) || (file && cache->getMeshByName(file->string().c_str()));
}

void CSceneController::AddProductCommand(std::string_view record)
{
    FocusEngineWindow();
    if (pendingTransformNode) {
        SendTransformMessage(pendingTransformNode);
        pendingTransformNode = nullptr;
    }
    const std::string file = GetRecordValue("file", record);
    const std::string info = ReplaceChar(GetRecordValue("info", record), ',', '&');
    const std::string subType = GetRecordValue("SubType", info);
    const std::string partsFile = GetRecordValue("partsfile", record);
    if (subType == "0") {
        const std::string group = FileInFolder(platform::fs::ProgramPath("\\product\\models"),
                                               GetRecordValue("PartsNumber", info) + ".grp");
        if (!group.empty() && platform::fs::Exists(group)) {
            PlaceGroupFileAtCursor(group, record);
            return;
        }
        const std::string model = ProductModelFile(file, GetRecordValue("sn", record));
        if (model.empty())
            return;
        std::string withModel = ReplaceAll(std::string(record), "&file=" + file, "&file=" + model);
        withModel = ReplaceAll(std::move(withModel), "&file1=" + file, "&file1=" + model);
        const bool cached = IsModelCached(model);
        irr::scene::ISceneNode* node = CreateOrReplaceModel(withModel);
        if (!node)
            return;
        const std::string materials = GetRecordValue("smaterial", record);
        if (!materials.empty() && FirstNumberInList(materials) == static_cast<int>(node->getMaterialCount()))
            LoadMeshTextures(node, materials, ModelMaterialServices(engine.get()));
        ApplyWireOutlineRule(node, cached);
        pendingTransformNode = node;
        if (!partsFile.empty() && engine) {
            const TextList records = SplitByDelimiter(record, "!");
            const std::string light = FindLightRecordOfModel(record, records.front());
            if (!light.empty())
                CreateLightFromRecord(engine->Scene(), document.lights, light, node);
        }
    } else if (subType == "2" && !partsFile.empty() && engine) {
        std::string name = GetRecordValue("qv2dname", record);
        if (name.empty())
            name = GetRecordValue("name", record);
        const auto surface = std::find_if(document.structureList.begin(), document.structureList.end(),
                                          [&name](irr::scene::ISceneNode* node) {
                                              return node->getName() == name || quvavr::GetNodeText(node, "Qv2dName") == name;
                                          });
        const std::string picture = ResolveTextureFile(partsFile);
        if (!picture.empty() && surface != document.structureList.end()) {
            const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(*surface);
            if (!materials.empty())
                materials[0].Texture1 = LoadTextureFile(engine->Driver(), picture);
        }
    }
    FocusEngineWindow();
}

void CSceneController::DropModelCommand(std::string_view record)
{
    FocusEngineWindow();
    const std::string file = GetRecordValue("file", record);
    const std::string model = ResolveModelFile(file);
    if (!file.empty() && !model.empty()) {
        const bool cached = IsModelCached(model);
        if (irr::scene::ISceneNode* node = CreateOrReplaceModel(ReplaceAll(std::string(record), file, model))) {
            ApplyWireOutlineRule(node, cached);
            pendingTransformNode = node;
        }
    }
    FocusEngineWindow();
}

void CSceneController::AskReplacementCommand()
{
    if (IsListedModel(selection) && !ContainsAny(selection->getName(), {"walltop.3ds", "wallbt.3ds", "wallside.3ds"})) {
        PostHostSelection(selection->getName());
        return;
    }
    static_cast<void>(ui::MessageBox("请先选取物体再替换。", "软件提示", ui::Buttons::Ok, ui::Icon::Information,
                                     ActiveWindowHandle()));
}

bool CSceneController::ReplaceSelectionCommand(std::string_view record)
{
    if (!IsListedModel(selection) || !engine)
        return false;
    irr::scene::ISceneNode* old = selection;
    const irr::core::vector3df position = old->getPosition();
    const irr::core::vector3df rotation = old->getRotation();
    irr::core::vector3df size = GetNodeSize(*old);  // width, depth, height (mm)
    const auto width = ModelValue("width", record);
    const auto length = ModelValue("length", record);
    const auto height = ModelValue("zheight", record);
    if (width && length && height)
        size = {static_cast<float>(*width * 20.0), static_cast<float>(*length * 20.0), static_cast<float>(*height)};
    const std::string model = ProductModelFile(GetRecordValue("file", record), GetRecordValue("sn", record));
    if (model.empty()) {
        FocusEngineWindow();
        return true;
    }
    const bool cached = IsModelCached(model);
    ControllerSceneServices services(*this);
    SceneBuild build = MakeSceneBuild(*this, services);
    irr::scene::ISceneNode* node = AddModelNode(build, model, position.X, position.Z, position.Y, size.X * 0.01f,
                                                size.Y * 0.01f, size.Z * 0.01f, 0.0f);
    if (node) {
        node->setRotation(rotation);
        ApplyWireOutlineRule(node, cached);
        quvavr::SetNodeText(node, "Qv2dName", GetRecordValue("qv2dname", record));
        pendingTransformNode = node;
        const std::string planName = quvavr::GetNodeText(old, "Qv2dName");
        UnregisterNode(old);
        PostHostCommand(HostEventText(HostEvent::Delete, "qv2dname", planName));
    }
    FocusEngineWindow();
    return true;
}

bool CSceneController::SaveOutlineCommand()
{
    if (!IsListedModel(selection))
        return false;
    const std::string model = selection->getName();
    ui::SaveDialog dialog;
    dialog.DefaultExt = "wir";
    dialog.FileName = GetFolderPart(model) + "\\" + GetFileBaseName(model);
    dialog.Filter = "三维线框数据 |*.wir|所有文件(*.*)|*.*|";
    if (!dialog.Execute(ActiveWindowHandle())) {
        FocusEngineWindow();
        return true;
    }
    const OutlinePoints points = BuildWireframeFromMesh(document.outlines, selection);
    std::string bytes(points.size() * 12, '\0');
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float xyz[3] = {points[i].X, points[i].Y, points[i].Z};
        std::memcpy(bytes.data() + i * 12, xyz, 12);
    }
    if (!platform::fs::WriteFile(dialog.FileName, bytes))
        return false;
    FocusEngineWindow();
    return true;
}

void CSceneController::PlaceGroupFileAtCursor(std::string_view path, std::string_view record)
{
    if (!engine)
        return;
    irr::core::vector3df hitPoint;
    irr::scene::ISceneNode* hit = PickNodeAtCursor(cursorInView, nullptr, &hitPoint);

    // The group's models, beside the group file.
    ControllerSceneServices services(*this);
    SceneBuild build = MakeSceneBuild(*this, services);
    irr::scene::ISceneNode* first = LoadNodeGroupFile(build, path);
    if (!first)
        return;
    const int groupIndex = FindNodeGroupIndex(document.nodeGroupList, first);
    const bool grouped = groupIndex >= 0;
    const std::vector<irr::scene::ISceneNode*> nodes =
        grouped ? document.nodeGroupList[static_cast<std::size_t>(groupIndex)]->nodes
                : std::vector<irr::scene::ISceneNode*>{first};

    const auto width = ModelValue("width", record);
    const auto length = ModelValue("length", record);
    const auto height = ModelValue("zheight", record);
    if (width && length && height)
        SetNodeSize(*first, {static_cast<float>(*width * 0.2), static_cast<float>(*height * 0.01),
                             static_cast<float>(*length * 0.2)});
    irr::core::vector3df turn(0, static_cast<float>(ModelValue("rot", record).value_or(0.0) + 180.0), 0);
    if (const auto elevation = ModelValue("zpos", record))
        first->setPosition({0, static_cast<float>(*elevation * 0.01), 0});
    const std::string info = ReplaceChar(GetRecordValue("info", record), ',', '&');
    quvavr::SetNodeText(first, "Info", info);
    quvavr::SetNodeText(first, "PartsName", GetRecordValue("PartsName", info));

    const irr::core::vector3df size = GetNodeSize(*first);  // width, depth, height (mm)
    irr::core::vector3df place = first->getPosition();
    if (const auto onRay = CursorPlace(engine->Scene(), cursorInView, document.topCamera, size.X, size.Y, place.Y))
        place = *onRay;
    if (hit) {
        place.X = hitPoint.X;
        place.Z = hitPoint.Z;
        if (dropOption5014)
            place.Y = hitPoint.Y;
        const std::string hitName =
            hit->getName()[0] != '\0' ? std::string(hit->getName()) : quvavr::GetNodeText(hit, "PartsName");
        if (quvavr::GetNodeKind(hit) == NodeKindWall) {
            place = MovedAlongNormal(place, GetFacePlane(hit, 0).Normal, size.Y * 0.005f);
            turn = hit->getRotation();
        } else if (ContainsAny(hitName, {"吊顶", "实多义线"})) {
            irr::core::vector3df normal;
            if (!CursorFaceNormalOnNode(cursorInView, *hit, normal)) {
                static_cast<void>(ui::MessageBox("没有找到面", "软件提示", ui::Buttons::Ok, ui::Icon::Information));
                const std::optional<irr::core::line3df> ray = CursorRay(cursorInView);
                normal = ray ? ray->getVector() : irr::core::vector3df(0, 0, 1);
            }
            turn = {0, TurnAgainstNormal(normal), 0};
            place = MovedAlongNormal(place, normal, size.Y * 0.005f);
        }
    }
    // A group moves and turns as one body about its first model.
    if (grouped)
        MoveNodesTogether(nodes, place);
    else
        first->setPosition(place);
    RenderFrame();
    if (grouped)
        RotateNodesTogether(nodes, turn);
    else
        first->setRotation(turn);
    RenderFrame();
}

}  // namespace lib3d
