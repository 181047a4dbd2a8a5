// The commands that bring models into the scene or swap them: a model file picked in a dialog,
// a catalogue product, a palette drop, a group file, the replacement of the selection, and the
// selection's wire outline written out.
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/commands/models/ModelCreation.h"

#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/commands/SoftwareNotice.h"
#include "lib3d/models/ModelLoading.h"
#include "lib3d/models/ModelPlacement.h"
#include "lib3d/session/NodeSizing.h"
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
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/models/NodeTurns.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/fs/Files.h"
#include "platform/fs/FolderWrite.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ReplaceQuestion.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "lib3d/session/CursorFaceNormal.h"

#include <IMeshCache.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace lib3d {

namespace {

// Declared ahead because commands placed above the definitions call both.
void PlaceGroupFileAtCursor(SceneSession& s, std::string_view path, std::string_view record);
bool IsModelCached(const SceneSession& s, std::string_view path);

}  // namespace

namespace {

namespace ui = platform::ui;
namespace text = platform::text;

// A file name from a record that must stay in its folder: no folders, no "..".
bool PlainFileName(std::string_view name)
{
    // Both kinds of slash are refused, and so is ".." anywhere in the name, so "a..b" fails as
    // well.
    return !name.empty() && name.find_first_of("\\/") == std::string_view::npos
           && name.find("..") == std::string_view::npos;
}

// `folder` + "\" + name, refused (empty) for a name that could leave the folder.
std::string FileInFolder(std::string_view folder, std::string_view name)
{
    // Join serves only as a check here; the path returned is put together by hand, in the same
    // form as `folder`. Callers must test for an empty result.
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
    // For sn "A12" this tries A12.c3d, then A12.x. The extension is added before the name check,
    // so an sn containing a folder is refused in every round and again in the last line.
    for (const char* extension : {".c3d", ".x"}) {
        const std::string path = FileInFolder(folder, std::string(sn) + extension);
        if (!path.empty() && platform::fs::Exists(path))
            return path;
    }
    // A name returned from here does not prove that the file exists, so callers still have to test
    // the node they build from it.
    return FileInFolder(folder, std::string(sn) + ".3ds");
}

std::optional<double> ModelValue(std::string_view key, std::string_view record)
{
    // A missing value stays distinct from zero: "zpos=0" yields 0, while no zpos yields nothing
    // and lets the caller keep its default.
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return text::ParseDouble(value);
}

}  // namespace

void ApplyWireOutlineRule(SceneSession& s, irr::scene::ISceneNode* node, bool wasCached)
{
    // `wasCached` must be found out before the model is loaded, because loading itself can put the
    // mesh in the cache and the outline would then be skipped.
    if (!node || wasCached)
        return;
    // Scene modes 4 and 5 get an outline even when wireState is 0, and the max below raises that
    // to 1. In other modes a wireState of 0 adds nothing, while 2 is passed on as 2.
    const bool modelMode = s.document.sceneMode == 4 || s.document.sceneMode == 5;
    if (!modelMode && s.document.wireState < 1)
        return;
    AddWireOutline(s.document.outlines, {std::max(s.document.wireState, 1), platform::fs::GetProgramFolder()}, node);
}

namespace {

// Scene command 4101: a model picked in an open dialog (the text is its filter).
void OpenModelFileCommand(SceneSession& s, std::string_view filter)
{
    ui::OpenDialog dialog;
    dialog.Filter = filter.empty() ? std::string("三维模型 |*.3ds;*.x;*.c3d;*.z3d|所有文件(*.*)|*.*|") : std::string(filter);
    if (dialog.Execute(ActiveWindowHandle()) && s.engine) {
        // Asked before either loader runs, since afterwards the answer could be true for a model
        // that is new to the scene.
        const bool cached = IsModelCached(s, dialog.FileName);
        irr::scene::ISceneNode* node = nullptr;
        // Both ways give a node or null. The first builds it directly from the document and
        // engine, so the selection has to be set here; the second leaves the work to the session.
        if (s.options.modelLoadOption) {
            node = LoadModelMeshNode(ModelLoadScene{s.document, *s.engine, s.settings.sceneType, false}, dialog.FileName);
            if (node)
                s.SetSelectedNode(node);
        } else {
            node = s.LoadModelNode(dialog.FileName);
        }
        if (node) {
            // Info is set before the selection callback runs, so the callback sees the node with
            // its final Info and already in the node list.
            quvavr::SetNodeText(node, "Info", "PartsID=-1");
            AddToNodeList(s.document.nodeList, node);
            if (s.selectionInfo)
                s.selectionInfo(node);
            ApplyWireOutlineRule(s, node, cached);
        }
    }
    // The dialog took the focus, so it goes back to the engine window after a cancel or a failed
    // load as well.
    s.window->FocusEngineWindow();
}

bool IsModelCached(const SceneSession& s, std::string_view path)
{
    // The readers keep a mesh under its path as given.
    if (std::any_of(s.document.meshCache.begin(), s.document.meshCache.end(),
                    [path](const MeshCacheEntry& entry) { return !entry.name.empty() && entry.name == path; }))
        return true;
    // Without an engine the session's own list alone decides.
    if (!s.engine)
        return false;
    // The engine's cache is asked for the path as given and then for the resolved path, because a
    // mesh may have been stored under either. A path that does not resolve is tried only as given.
    const std::optional<std::filesystem::path> file = platform::fs::Resolve(path);
    irr::scene::IMeshCache* cache = s.engine->Scene().getMeshCache();
    return cache->getMeshByName(std::string(path).c_str()) || (file && cache->getMeshByName(file->string().c_str()));
}

// Scene command 5005: a catalogue product.
void AddProductCommand(SceneSession& s, std::string_view record)
{
    s.window->FocusEngineWindow();
    // The node left waiting by an earlier command is reported first. Otherwise the assignment
    // further down would overwrite the pointer and its transform message would be lost.
    if (s.hostChannel.pendingTransformNode) {
        s.SendTransformMessage(s.hostChannel.pendingTransformNode);
        s.hostChannel.pendingTransformNode = nullptr;
    }
    const std::string file = GetRecordValue("file", record);
    // The product record travels packed inside the command's record and must be unpacked before
    // SubType or PartsNumber can be read from it.
    const std::string info = protocol::UnpackProductRecord(GetRecordValue("info", record));
    const std::string subType = GetRecordValue("SubType", info);
    const std::string partsFile = GetRecordValue("partsfile", record);
    // SubType "0" brings in a group or a single model, and "2" puts a picture on a room piece. Any
    // other value changes nothing in the scene.
    if (subType == "0") {
        // A group file wins over a single model: PartsNumber "77" looks for 77.grp in
        // \product\models. That way ends here, without a wire outline or a pending transform.
        const std::string group = FileInFolder(platform::fs::ProgramPath("\\product\\models"),
                                               GetRecordValue("PartsNumber", info) + ".grp");
        if (!group.empty() && platform::fs::Exists(group)) {
            PlaceGroupFileAtCursor(s, group, record);
            return;
        }
        const std::string model = ProductModelFile(file, GetRecordValue("sn", record));
        if (model.empty())
            return;
        // The path that was found replaces the catalogue name under both keys. The key is part of
        // the search text, so the same name elsewhere in the record is not touched.
        std::string withModel = text::ReplaceAll(std::string(record), "&file=" + file, "&file=" + model);
        withModel = text::ReplaceAll(std::move(withModel), "&file1=" + file, "&file1=" + model);
        const bool cached = IsModelCached(s, model);
        irr::scene::ISceneNode* node = CreateOrReplaceModel(s, withModel);
        if (!node)
            return;
        // The list is applied only when its first number equals the node's material count. A list
        // starting with 3 is ignored for a node with two materials, so textures meant for another
        // mesh do not land on the wrong slots.
        const std::string materials = GetRecordValue("smaterial", record);
        if (!materials.empty() && FirstNumberInList(materials) == static_cast<int>(node->getMaterialCount()))
            LoadMeshTextures(node, materials, ModelMaterialServices(s.engine));
        ApplyWireOutlineRule(s, node, cached);
        // The transform is not sent now; the node waits here, and the next run of this command
        // reports it if it is still pending.
        s.hostChannel.pendingTransformNode = node;
        if (!partsFile.empty() && s.engine) {
            // The command can carry several records separated by "!". The first describes the
            // model, and the whole text is searched for the light that belongs to it.
            const TextList records = SplitByDelimiter(record, "!");
            const std::string light = FindLightRecordOfModel(record, records.front());
            if (!light.empty())
                CreateLightFromRecord(s.engine->Scene(), s.document.lights, light, node);
        }
    } else if (subType == "2" && !partsFile.empty() && s.engine) {
        // qv2dname is preferred and name is the fallback. The result is compared with both the
        // node's name and its Qv2dName text, and the first room piece that matches is taken.
        std::string name = GetRecordValue("qv2dname", record);
        if (name.empty())
            name = GetRecordValue("name", record);
        const auto surface = std::find_if(s.document.structureList.begin(), s.document.structureList.end(),
                                          [&name](irr::scene::ISceneNode* node) {
                                              return node->getName() == name || quvavr::GetNodeText(node, "Qv2dName") == name;
                                          });
        const std::string picture = ResolveTextureFile(partsFile);
        // Both the picture file and the room piece must be found, or nothing changes. Only the
        // first material's texture is replaced.
        if (!picture.empty() && surface != s.document.structureList.end()) {
            const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(*surface);
            if (!materials.empty())
                materials[0].Texture1 = LoadTextureFile(s.engine->Driver(), picture);
        }
    }
    s.window->FocusEngineWindow();
}

// Scene command 5046: a model dropped from the palette.
void DropModelCommand(SceneSession& s, std::string_view record)
{
    s.window->FocusEngineWindow();
    const std::string file = GetRecordValue("file", record);
    const std::string model = ResolveModelFile(file);
    // The empty name is ruled out before the replacement, which needs something to search for.
    // Here every occurrence of the name in the record becomes the path found, not just the one
    // under the file key.
    if (!file.empty() && !model.empty()) {
        const bool cached = IsModelCached(s, model);
        if (irr::scene::ISceneNode* node = CreateOrReplaceModel(s, text::ReplaceAll(std::string(record), file, model))) {
            ApplyWireOutlineRule(s, node, cached);
            // As with a catalogue product, the transform is left pending instead of being sent at
            // once.
            s.hostChannel.pendingTransformNode = node;
        }
    }
    s.window->FocusEngineWindow();
}

// Scene command 5007: the selection's name to the host, which answers with 5008.
void AskReplacementCommand(SceneSession& s)
{
    // The list test comes first and guards the getName call. The three wall part models cannot be
    // replaced, so they get the same message as an empty selection.
    if (s.IsListedModel(s.selection.node) && !ContainsAny(s.selection.node->getName(), {"walltop.3ds", "wallbt.3ds", "wallside.3ds"})) {
        s.PostHostSelection(s.selection.node->getName());
        return;
    }
    static_cast<void>(ui::MessageBox("请先选取物体再替换。", "软件提示", ui::Buttons::Ok, ui::Icon::Information,
                                     ActiveWindowHandle()));
}

// Scene command 5008: the selected model replaced in place by another. False when refused.
bool ReplaceSelectionCommand(SceneSession& s, std::string_view record)
{
    if (!s.IsListedModel(s.selection.node) || !s.engine)
        return false;
    irr::scene::ISceneNode* old = s.selection.node;
    // Position, rotation and size are taken as copies up front, because the old node is
    // unregistered before the end.
    const irr::core::vector3df position = old->getPosition();
    const irr::core::vector3df rotation = old->getRotation();
    irr::core::vector3df size = GetNodeSize(*old);  // width, depth, height (mm)
    const auto width = ModelValue("width", record);
    const auto length = ModelValue("length", record);
    const auto height = ModelValue("zheight", record);
    // The old size is kept unless all three values are present; a partial set is ignored. Width
    // and length come in plan units and are converted, while zheight is already in millimetres.
    if (width && length && height)
        size = {static_cast<float>(protocol::PlanUnitsToMm(*width)), static_cast<float>(protocol::PlanUnitsToMm(*length)),
                static_cast<float>(*height)};
    const std::string model = ProductModelFile(GetRecordValue("file", record), GetRecordValue("sn", record));
    // An unknown model still returns true: the command counts as handled, and the old model stays.
    if (model.empty()) {
        s.window->FocusEngineWindow();
        return true;
    }
    const bool cached = IsModelCached(s, model);
    SessionSceneHost host(s);
    SceneBuild build = MakeSceneBuild(s, host);
    // The position is passed as X, Z, Y because height is the Y axis in the scene, whereas `size`
    // holds height in its Z. The size is converted from millimetres to scene units.
    irr::scene::ISceneNode* node = AddModelNode(build, model, position.X, position.Z, position.Y,
                                                protocol::MmToScene(size.X), protocol::MmToScene(size.Y),
                                                protocol::MmToScene(size.Z), 0.0f);
    // The new model is made before the old one goes, so a failed load leaves the scene as it was.
    if (node) {
        node->setRotation(rotation);
        ApplyWireOutlineRule(s, node, cached);
        quvavr::SetNodeText(node, "Qv2dName", GetRecordValue("qv2dname", record));
        s.hostChannel.pendingTransformNode = node;
        // The plan name has to be read before the old node is unregistered. The host then receives
        // a Delete for that name, while the new node carries the name from the record.
        const std::string planName = quvavr::GetNodeText(old, "Qv2dName");
        s.UnregisterNode(old);
        s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::Delete, "qv2dname", planName));
    }
    s.window->FocusEngineWindow();
    return true;
}

// Scene command 5006: the selected model's wire outline as a ".wir" file. False when refused.
bool SaveOutlineCommand(SceneSession& s)
{
    if (!s.IsListedModel(s.selection.node))
        return false;
    const std::string model = s.selection.node->getName();
    ui::SaveDialog dialog;
    dialog.DefaultExt = "wir";
    // The dialog proposes the model's own folder and base name, so the outline lands beside the
    // model unless the user chooses otherwise.
    dialog.FileName = GetFolderPart(model) + "\\" + GetFileBaseName(model);
    dialog.Filter = "三维线框数据 |*.wir|所有文件(*.*)|*.*|";
    bool chosen = dialog.Execute(ActiveWindowHandle());
    // Declining to replace an existing file opens the dialog again. The loop ends when a name is
    // accepted or the dialog is cancelled.
    while (chosen && !ui::MayReplace({{dialog.FileName}, {}}, "操作提示：", ActiveWindowHandle()))
        chosen = dialog.Execute(ActiveWindowHandle());
    // A cancel returns true, since only a missing selection or a failed write counts as refused.
    if (!chosen) {
        s.window->FocusEngineWindow();
        return true;
    }
    const OutlinePoints points = BuildWireframeFromMesh(s.document.outlines, s.selection.node);
    // The file is bare points without a header or a count: three 4-byte floats each, so 10 points
    // make 120 bytes. An outline without points gives an empty file.
    std::string bytes(points.size() * 12, '\0');
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float xyz[3] = {points[i].X, points[i].Y, points[i].Z};
        std::memcpy(bytes.data() + i * 12, xyz, 12);
    }
    if (!platform::fs::WriteFile(dialog.FileName, bytes)) {
        // The notice names the path and the reason, and false tells the caller that no outline was
        // written.
        ShowSoftwareNotice("无法写文件：" + platform::fs::DisplayWritePath(dialog.FileName)
                           + platform::fs::FailedWriteReasonLine(dialog.FileName));
        return false;
    }
    s.window->FocusEngineWindow();
    return true;
}

// `PlaceGroupFileAtCursor`: the models of a group file made, sized and turned by the text and
// placed under the cursor as one body.
void PlaceGroupFileAtCursor(SceneSession& s, std::string_view path, std::string_view record)
{
    if (!s.engine)
        return;
    irr::core::vector3df hitPoint;
    // The pick comes before the group is loaded, so the hit is a node that was already in the
    // scene and not one of the new models.
    irr::scene::ISceneNode* hit = s.window->PickNodeAtCursor(s.window->CursorInView(), nullptr, &hitPoint);

    // The group's models, beside the group file.
    SessionSceneHost host(s);
    SceneBuild build = MakeSceneBuild(s, host);
    irr::scene::ISceneNode* first = LoadNodeGroupFile(build, path);
    if (!first)
        return;
    // A negative index means that the file gave a single model outside any group; the list then
    // holds just that node. The nodes are copied, so the later steps do not depend on the group
    // list.
    const int groupIndex = FindNodeGroupIndex(s.document.nodeGroupList, first);
    const bool grouped = groupIndex >= 0;
    const std::vector<irr::scene::ISceneNode*> nodes =
        grouped ? s.document.nodeGroupList[static_cast<std::size_t>(groupIndex)]->nodes
                : std::vector<irr::scene::ISceneNode*>{first};

    const auto width = ModelValue("width", record);
    const auto length = ModelValue("length", record);
    const auto height = ModelValue("zheight", record);
    // SetNodeSize takes width, height, depth in scene units, unlike GetNodeSize below, which
    // returns width, depth, height in millimetres. Sizing needs all three values.
    if (width && length && height)
        SetNodeSize(*first, {static_cast<float>(protocol::PlanUnitsToScene(*width)),
                             static_cast<float>(protocol::MmToScene(*height)),
                             static_cast<float>(protocol::PlanUnitsToScene(*length))});
    // The record's turn is shifted by half a circle: rot 90 gives 270, and a missing rot gives
    // 180. A wall or ceiling hit below replaces this turn.
    irr::core::vector3df turn(0, static_cast<float>(ModelValue("rot", record).value_or(0.0) + 180.0), 0);
    // The elevation is stored on the node first and read back into `place` below, where it also
    // sets the height handed to CursorPlace.
    if (const auto elevation = ModelValue("zpos", record))
        first->setPosition({0, static_cast<float>(protocol::MmToScene(*elevation)), 0});
    const std::string info = protocol::UnpackProductRecord(GetRecordValue("info", record));
    quvavr::SetNodeText(first, "Info", info);
    quvavr::SetNodeText(first, "PartsName", GetRecordValue("PartsName", info));

    // Measured after the sizing above, because the offsets from a wall or a face use half of the
    // final depth.
    const irr::core::vector3df size = GetNodeSize(*first);  // width, depth, height (mm)
    irr::core::vector3df place = first->getPosition();
    // When the cursor gives no place, the node's own position stays as the starting point.
    if (const auto onRay = CursorPlace(s.engine->Scene(), s.window->CursorInView(), s.document.topCamera, size.X, size.Y, place.Y))
        place = *onRay;
    if (hit) {
        // A hit decides X and Z. The height follows the hit only with dropOption5014 and otherwise
        // stays as found above.
        place.X = hitPoint.X;
        place.Z = hitPoint.Z;
        if (s.options.dropOption5014)
            place.Y = hitPoint.Y;
        // An unnamed node is recognised by its PartsName instead.
        const std::string hitName =
            hit->getName()[0] != '\0' ? std::string(hit->getName()) : quvavr::GetNodeText(hit, "PartsName");
        if (quvavr::GetNodeKind(hit) == NodeKindWall) {
            // The body moves out along the normal of face 0 by half its depth, so its middle does
            // not sit in the wall: a depth of 600 mm moves it 300 mm. It takes the wall's
            // rotation, and the record's rot is dropped.
            place = MovedAlongNormal(place, GetFacePlane(hit, 0).Normal, protocol::MmToScene(size.Y) / 2);
            turn = hit->getRotation();
        } else if (ContainsAny(hitName, {"吊顶", "实多义线"})) {
            irr::core::vector3df normal;
            if (!CursorFaceNormalOnNode(*s.window, s.window->CursorInView(), *hit, normal)) {
                static_cast<void>(ui::MessageBox("没有找到面", "软件提示", ui::Buttons::Ok, ui::Icon::Information));
                // Without a face, the direction of the cursor ray stands in for the normal, or the
                // Z axis when there is no ray either. Placement therefore goes on after the
                // message.
                const std::optional<irr::core::line3df> ray = s.window->CursorRay(s.window->CursorInView());
                normal = ray ? ray->getVector() : irr::core::vector3df(0, 0, 1);
            }
            // Only the turn about the vertical axis follows the face, so the models stay upright
            // even on a sloping one.
            turn = {0, TurnAgainstNormal(normal), 0};
            place = MovedAlongNormal(place, normal, protocol::MmToScene(size.Y) / 2);
        }
    }
    // A group moves and turns as one body about its first model.
    if (grouped)
        MoveNodesTogether(nodes, place);
    else
        first->setPosition(place);
    if (grouped)
        RotateNodesTogether(nodes, turn);
    else
        first->setRotation(turn);
}

void CreatePlaceholderCommand(SceneSession& s, std::string_view text)
{
    // This wrapper gives the call the parameter list that the command table expects.
    CreateObjectFromParams(s, text);
}

void ClearSceneCommand(SceneSession& s)
{
    // The command takes no text; clearing is left entirely to the window.
    s.window->ClearScene();
}

}  // namespace

std::span<const SessionCommandRow> ModelCommandRows()
{
    // The rows are static, so the returned span stays valid after the call. Functions that return
    // bool go through MayRefuse and the void ones through Runs, so a change of return type needs a
    // change here too.
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandOpenModelFile, Runs<OpenModelFileCommand>, CommandEnd::Frame},
        {protocol::CommandAddProduct, Runs<AddProductCommand>, CommandEnd::Frame},
        {protocol::CommandSaveOutline, MayRefuse<SaveOutlineCommand>, CommandEnd::Frame},
        {protocol::CommandAskReplacement, Runs<AskReplacementCommand>, CommandEnd::NoFrame},
        {protocol::CommandReplaceSelection, MayRefuse<ReplaceSelectionCommand>, CommandEnd::Frame},
        {protocol::CommandDropModel, Runs<DropModelCommand>, CommandEnd::Frame},
        {protocol::CommandCreatePlaceholder, Runs<CreatePlaceholderCommand>, CommandEnd::Frame},
        {protocol::CommandClearScene, Runs<ClearSceneCommand>, CommandEnd::NoFrame},
    };
    return rows;
}

}  // namespace lib3d
