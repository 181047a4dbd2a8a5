// The scene controller: the commands that bring models into the scene or swap them: a model file
// picked in a dialog, a catalogue product, a palette drop, a group file, the replacement of the
// selection, and the selection's wire outline written out.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

#include "lib3d/dialogs/ActiveWindow.h"
#include "lib3d/models/ModelLoading.h"
#include "lib3d/models/ModelPlacement.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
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
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "lib3d/session/CursorFaceNormal.h"

#include <IMeshCache.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace lib3d {

namespace {

// Declared ahead because AddProductCommand and OpenModelFileCommand call these two before their
// definitions.
void PlaceGroupFileAtCursor(CSceneController& c, std::string_view path, std::string_view record);
bool IsModelCached(const CSceneController& c, std::string_view path);

}  // namespace

namespace {

namespace ui = platform::ui;
namespace text = platform::text;

// A file name from a record that must stay in its folder: no folders, no "..".
bool PlainFileName(std::string_view name)
{
    // ".." is refused anywhere in the name, not just as a whole part. "chair.3ds" passes;
    // "sub\chair.3ds", "..\chair.3ds" and also "chair..3ds" do not.
    return !name.empty() && name.find_first_of("\\/") == std::string_view::npos
           && name.find("..") == std::string_view::npos;
}

// `folder` + "\" + name, refused (empty) for a name that could leave the folder.
std::string FileInFolder(std::string_view folder, std::string_view name)
{
    // Join serves only as a second test here. The result is put together from the folder as given,
    // with a backslash, so its spelling does not depend on what Join returns.
    if (!PlainFileName(name) || !platform::fs::Join(folder, name))
        return {};
    return std::string(folder) + "\\" + std::string(name);
}

// The catalogue's model: what the lookup finds for `file`, else "\models\" + sn with ".c3d",
// ".x", or ".3ds" taken untested. Empty when neither gives a name.
std::string ProductModelFile(std::string_view file, std::string_view sn)
{
    // The lookup has priority; the product number is tried only when it finds nothing for the file
    // name.
    if (std::string found = ResolveModelFile(file); !found.empty())
        return found;
    const std::string folder = platform::fs::ProgramPath("\\models");
    // The order is the preference: with both "12.c3d" and "12.x" in the folder, "12.c3d" is taken.
    for (const char* extension : {".c3d", ".x"}) {
        const std::string path = FileInFolder(folder, std::string(sn) + extension);
        if (!path.empty() && platform::fs::Exists(path))
            return path;
    }
    // Returned without a look at the disk, so a name from here does not prove that the file
    // exists. Callers still have to test the node they get from it.
    return FileInFolder(folder, std::string(sn) + ".3ds");
}

// A missing field gives nothing rather than 0, so that callers can ask for all three sizes
// together or put in a default of their own.
std::optional<double> ModelValue(std::string_view key, std::string_view record)
{
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return text::ParseDouble(value);
}

}  // namespace

// Gives a newly loaded model its wire outline when the scene shows outlines. The caller must ask
// IsModelCached before it loads the model: loading can enter the mesh in a cache, and an answer
// taken afterwards would make this method skip a new model.
void CSceneController::ApplyWireOutlineRule(irr::scene::ISceneNode* node, bool wasCached)
{
    if (!node || wasCached)
        return;
    // Scene modes 4 and 5 want outlines whatever the wire state is; other modes want them from
    // state 1 up.
    const bool modelMode = session.document.sceneMode == 4 || session.document.sceneMode == 5;
    if (!modelMode && session.document.wireState < 1)
        return;
    // In modes 4 and 5 the state may still be 0, and the outline is then made with 1. A state of 2
    // is passed on as 2.
    AddWireOutline(session.document.outlines, {std::max(session.document.wireState, 1), platform::fs::GetProgramFolder()}, node);
}

namespace {

// Scene command 4101: a model picked in an open dialog (the text is its filter).
void OpenModelFileCommand(CSceneController& c, std::string_view filter)
{
    ui::OpenDialog dialog;
    dialog.Filter = filter.empty() ? std::string("三维模型 |*.3ds;*.x;*.c3d;*.z3d|所有文件(*.*)|*.*|") : std::string(filter);
    // The engine is tested after the dialog closes, so without one the dialog still opens and the
    // picked file is left unused.
    if (dialog.Execute(ActiveWindowHandle()) && c.session.engine) {
        // Asked before either way of loading, for ApplyWireOutlineRule below.
        const bool cached = IsModelCached(c, dialog.FileName);
        irr::scene::ISceneNode* node = nullptr;
        // The option chooses between two loaders. On this path the new node is selected
        // explicitly, and only when loading gave one.
        if (c.session.options.modelLoadOption) {
            node = LoadModelMeshNode(ModelLoadScene{c.session.document, *c.session.engine, c.session.sceneType, false}, dialog.FileName);
            if (node)
                c.session.SetSelectedNode(node);
        } else {
            node = c.session.LoadModelNode(dialog.FileName);
        }
        if (node) {
            // A file from the dialog comes without a record, so it gets this fixed text. It is
            // set, and the node is listed, before selectionInfo is called, so the callback finds
            // the node complete.
            quvavr::SetNodeText(node, "Info", "PartsID=-1");
            AddToNodeList(c.session.document.nodeList, node);
            if (c.session.selectionInfo)
                c.session.selectionInfo(node);
            c.ApplyWireOutlineRule(node, cached);
        }
    }
    // Also reached after a cancelled dialog or a failed load, so the engine window gets the
    // keyboard back in every case.
    c.session.window->FocusEngineWindow();
}

// Tells whether a model's mesh is already held, either in the session's own list or in Irrlicht's
// mesh cache. The answer is only of use before the model is loaded.
bool IsModelCached(const CSceneController& c, std::string_view path)
{
    const std::string lower = LowerAscii(path);
    // The comparison ignores the case of ASCII letters, so "Chair.3DS" and "chair.3ds" count as
    // one model. Entries without a name never match.
    if (std::any_of(c.session.document.meshCache.begin(), c.session.document.meshCache.end(),
                    [&lower](const MeshCacheEntry& entry) { return !entry.name.empty() && LowerAscii(entry.name) == lower; }))
        return true;
    if (!c.session.engine)
        return false;
    // Irrlicht may have stored the mesh under the path as given or under the resolved one, so both
    // are asked. If the path cannot be resolved, only the given spelling is tried.
    const std::optional<std::filesystem::path> file = platform::fs::Resolve(path);
    irr::scene::IMeshCache* cache = c.session.engine->Scene().getMeshCache();
    return cache->getMeshByName(std::string(path).c_str()) || (file && cache->getMeshByName(file->string().c_str()));
}

// Scene command 5005: a catalogue product.
void AddProductCommand(CSceneController& c, std::string_view record)
{
    c.session.window->FocusEngineWindow();
    // The model placed before may still wait for its transformation to be reported. It is sent
    // now, because the new model takes over the same single slot further down and the earlier one
    // would then go unreported.
    if (c.session.pendingTransformNode) {
        c.session.SendTransformMessage(c.session.pendingTransformNode);
        c.session.pendingTransformNode = nullptr;
    }
    const std::string file = GetRecordValue("file", record);
    // The info field holds fields of its own, divided by ',' because '&' already divides the outer
    // record. "SubType=0,PartsNumber=12" becomes "SubType=0&PartsNumber=12", which GetRecordValue
    // can read.
    const std::string info = ReplaceChar(GetRecordValue("info", record), ',', '&');
    const std::string subType = GetRecordValue("SubType", info);
    const std::string partsFile = GetRecordValue("partsfile", record);
    // Subtype 0 brings in a model or a group of models, and subtype 2 lays a picture on a surface
    // that is already there. Any other subtype changes nothing in the scene.
    if (subType == "0") {
        // A group file named after the parts number goes before the single model: number 12 looks
        // for "12.grp". When it exists, the rest of the branch is skipped and the group is placed
        // under the cursor.
        const std::string group = FileInFolder(platform::fs::ProgramPath("\\product\\models"),
                                               GetRecordValue("PartsNumber", info) + ".grp");
        if (!group.empty() && platform::fs::Exists(group)) {
            PlaceGroupFileAtCursor(c, group, record);
            return;
        }
        const std::string model = ProductModelFile(file, GetRecordValue("sn", record));
        if (model.empty())
            return;
        // The key is part of the searched text, so the same file name in another field stays as it
        // is. A "&file=" with nothing after it is filled in as well, which matters when the model
        // was found by its product number.
        std::string withModel = ReplaceAll(std::string(record), "&file=" + file, "&file=" + model);
        withModel = ReplaceAll(std::move(withModel), "&file1=" + file, "&file1=" + model);
        const bool cached = IsModelCached(c, model);
        irr::scene::ISceneNode* node = c.CreateOrReplaceModel(withModel);
        if (!node)
            return;
        const std::string materials = GetRecordValue("smaterial", record);
        // The list begins with its number of materials. It is laid on only when that equals the
        // node's own count; a list of 3 for a model with 4 slots is ignored, since its entries
        // would not match the slots.
        if (!materials.empty() && FirstNumberInList(materials) == static_cast<int>(node->getMaterialCount()))
            LoadMeshTextures(node, materials, ModelMaterialServices(c.session.engine));
        c.ApplyWireOutlineRule(node, cached);
        // Kept so that the final transformation can be reported later, at the latest when the next
        // product command starts.
        c.session.pendingTransformNode = node;
        if (!partsFile.empty() && c.session.engine) {
            // The record can hold several records divided by '!', the first being the model's own.
            // That one is used to find the light belonging to the model, and the light is then
            // created with the new node. Without such a record no light is made.
            const TextList records = SplitByDelimiter(record, "!");
            const std::string light = FindLightRecordOfModel(record, records.front());
            if (!light.empty())
                CreateLightFromRecord(c.session.engine->Scene(), c.session.document.lights, light, node);
        }
    } else if (subType == "2" && !partsFile.empty() && c.session.engine) {
        // The name from the plan is preferred, and the plain name is used only when that one is
        // empty.
        std::string name = GetRecordValue("qv2dname", record);
        if (name.empty())
            name = GetRecordValue("name", record);
        const auto surface = std::find_if(c.session.document.structureList.begin(), c.session.document.structureList.end(),
                                          [&name](irr::scene::ISceneNode* node) {
                                              // A surface matches by its node name or by its
                                              // stored plan name. The search stops at the first
                                              // match in the structure list.
                                              return node->getName() == name || quvavr::GetNodeText(node, "Qv2dName") == name;
                                          });
        const std::string picture = ResolveTextureFile(partsFile);
        // Both the picture and the surface must be found, or nothing changes.
        if (!picture.empty() && surface != c.session.document.structureList.end()) {
            const std::span<quvavr::SMaterial> materials = quvavr::NodeMaterials(*surface);
            // Only the first texture of the first material is changed. A node without material
            // records is left alone.
            if (!materials.empty())
                materials[0].Texture1 = LoadTextureFile(c.session.engine->Driver(), picture);
        }
    }
    c.session.window->FocusEngineWindow();
}

// Scene command 5046: a model dropped from the palette.
void DropModelCommand(CSceneController& c, std::string_view record)
{
    c.session.window->FocusEngineWindow();
    const std::string file = GetRecordValue("file", record);
    const std::string model = ResolveModelFile(file);
    // The empty file name is ruled out because it is the text searched for in the replacement
    // below.
    if (!file.empty() && !model.empty()) {
        const bool cached = IsModelCached(c, model);
        // Here each occurrence of the file name in the record is replaced, in whichever field it
        // stands, while the product command changes only its two file fields.
        if (irr::scene::ISceneNode* node = c.CreateOrReplaceModel(ReplaceAll(std::string(record), file, model))) {
            c.ApplyWireOutlineRule(node, cached);
            c.session.pendingTransformNode = node;
        }
    }
    c.session.window->FocusEngineWindow();
}

// Scene command 5007: the selection's name to the host, which answers with 5008.
void AskReplacementCommand(CSceneController& c)
{
    // The parts named in this list belong to walls and cannot be exchanged, though they are listed
    // models. IsListedModel comes first, so getName is called only on a node it has accepted.
    if (c.session.IsListedModel(c.session.selection.node) && !ContainsAny(c.session.selection.node->getName(), {"walltop.3ds", "wallbt.3ds", "wallside.3ds"})) {
        c.session.PostHostSelection(c.session.selection.node->getName());
        return;
    }
    // The message asks the user to select an object before replacing it. Nothing is sent to the
    // host in this case.
    static_cast<void>(ui::MessageBox("请先选取物体再替换。", "软件提示", ui::Buttons::Ok, ui::Icon::Information,
                                     ActiveWindowHandle()));
}

// Scene command 5008: the selected model replaced in place by another. False when refused.
bool ReplaceSelectionCommand(CSceneController& c, std::string_view record)
{
    // False is given only here, when there is no listed model selected or no engine. The later
    // ways out count as done, even if no new model could be made.
    if (!c.session.IsListedModel(c.session.selection.node) || !c.session.engine)
        return false;
    irr::scene::ISceneNode* old = c.session.selection.node;
    // Position, turn and size are taken from the old model first, because it is unregistered
    // further down.
    const irr::core::vector3df position = old->getPosition();
    const irr::core::vector3df rotation = old->getRotation();
    irr::core::vector3df size = GetNodeSize(*old);  // width, depth, height (mm)
    const auto width = ModelValue("width", record);
    const auto length = ModelValue("length", record);
    const auto height = ModelValue("zheight", record);
    // The record's sizes count only when all three are there; otherwise the new model is fitted to
    // the old one's size. Width and length come in plan units and are converted, while zheight is
    // in millimetres already.
    if (width && length && height)
        size = {static_cast<float>(protocol::PlanUnitsToMm(*width)), static_cast<float>(protocol::PlanUnitsToMm(*length)),
                static_cast<float>(*height)};
    const std::string model = ProductModelFile(GetRecordValue("file", record), GetRecordValue("sn", record));
    // Without a model name the old model stays as it is and the command counts as done.
    if (model.empty()) {
        c.session.window->FocusEngineWindow();
        return true;
    }
    const bool cached = IsModelCached(c, model);
    ControllerSceneServices services(c);
    SceneBuild build = MakeSceneBuild(c, services);
    // The plan position goes first and the elevation last, hence X, Z, Y. The sizes follow as
    // width, depth and height, converted from millimetres to scene units.
    irr::scene::ISceneNode* node = AddModelNode(build, model, position.X, position.Z, position.Y,
                                                protocol::MmToScene(size.X), protocol::MmToScene(size.Y),
                                                protocol::MmToScene(size.Z), 0.0f);
    if (node) {
        // The full rotation is copied, so a model that was also tilted keeps its tilt.
        node->setRotation(rotation);
        c.ApplyWireOutlineRule(node, cached);
        quvavr::SetNodeText(node, "Qv2dName", GetRecordValue("qv2dname", record));
        c.session.pendingTransformNode = node;
        // The plan name has to be read before the old node is unregistered, as the node may be
        // gone afterwards. The old model goes only once the new one stands, so a failed load
        // leaves the scene as it was. The host is then told to delete the old object under that
        // name.
        const std::string planName = quvavr::GetNodeText(old, "Qv2dName");
        c.session.UnregisterNode(old);
        c.session.PostHostCommand(protocol::HostEventText(protocol::HostEvent::Delete, "qv2dname", planName));
    }
    c.session.window->FocusEngineWindow();
    return true;
}

// Scene command 5006: the selected model's wire outline as a ".wir" file. False when refused.
bool SaveOutlineCommand(CSceneController& c)
{
    if (!c.session.IsListedModel(c.session.selection.node))
        return false;
    // The node's name serves as the model's path. For "D:\m\chair.3ds" the dialog suggests
    // "D:\m\chair", and the default extension is "wir".
    const std::string model = c.session.selection.node->getName();
    ui::SaveDialog dialog;
    dialog.DefaultExt = "wir";
    dialog.FileName = GetFolderPart(model) + "\\" + GetFileBaseName(model);
    dialog.Filter = "三维线框数据 |*.wir|所有文件(*.*)|*.*|";
    // A cancelled dialog is no refusal, so the command still reports true.
    if (!dialog.Execute(ActiveWindowHandle())) {
        c.session.window->FocusEngineWindow();
        return true;
    }
    const OutlinePoints points = BuildWireframeFromMesh(c.session.document.outlines, c.session.selection.node);
    // The file is a bare row of points without a header, each made of three 4-byte floats: 100
    // points give 1200 bytes. A reader gets the number of points from the file's length.
    std::string bytes(points.size() * 12, '\0');
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Copied through a plain array so that the 12 bytes are exactly X, Y and Z, whatever the
        // layout of the point type. The bytes are in the machine's own order.
        const float xyz[3] = {points[i].X, points[i].Y, points[i].Z};
        std::memcpy(bytes.data() + i * 12, xyz, 12);
    }
    // A failed write gives the same false as a missing selection; the caller cannot tell the two
    // apart.
    if (!platform::fs::WriteFile(dialog.FileName, bytes))
        return false;
    c.session.window->FocusEngineWindow();
    return true;
}

// `PlaceGroupFileAtCursor`: the models of a group file made, sized and turned by the text and
// placed under the cursor as one body.
void PlaceGroupFileAtCursor(CSceneController& c, std::string_view path, std::string_view record)
{
    if (!c.session.engine)
        return;
    irr::core::vector3df hitPoint;
    // The pick comes before the group is loaded. Done later, it could hit one of the new models
    // and not the surface they are meant for.
    irr::scene::ISceneNode* hit = c.session.window->PickNodeAtCursor(c.session.window->CursorInView(), nullptr, &hitPoint);

    // The group's models, beside the group file.
    ControllerSceneServices services(c);
    SceneBuild build = MakeSceneBuild(c, services);
    irr::scene::ISceneNode* first = LoadNodeGroupFile(build, path);
    if (!first)
        return;
    // A negative index means that the loaded node belongs to no group, and it is then handled as a
    // single model. The node list is copied, so the moves below do not depend on the group record.
    const int groupIndex = FindNodeGroupIndex(c.session.document.nodeGroupList, first);
    const bool grouped = groupIndex >= 0;
    const std::vector<irr::scene::ISceneNode*> nodes =
        grouped ? c.session.document.nodeGroupList[static_cast<std::size_t>(groupIndex)]->nodes
                : std::vector<irr::scene::ISceneNode*>{first};

    const auto width = ModelValue("width", record);
    const auto length = ModelValue("length", record);
    const auto height = ModelValue("zheight", record);
    // This order differs from that of GetNodeSize: here it is width, height, length in scene
    // units, there width, depth, height in millimetres. With one of the three fields missing the
    // group keeps the size from its file.
    if (width && length && height)
        SetNodeSize(*first, {static_cast<float>(protocol::PlanUnitsToScene(*width)),
                             static_cast<float>(protocol::MmToScene(*height)),
                             static_cast<float>(protocol::PlanUnitsToScene(*length))});
    // The turn starts half a circle round: a "rot" of 90 gives 270, and a missing one gives 180. A
    // hit on a wall or on one of the surfaces named below replaces it.
    irr::core::vector3df turn(0, static_cast<float>(ModelValue("rot", record).value_or(0.0) + 180.0), 0);
    // X and Z are only placeholders until the cursor's place is known. The height is carried on
    // into the search for that place.
    if (const auto elevation = ModelValue("zpos", record))
        first->setPosition({0, static_cast<float>(protocol::MmToScene(*elevation)), 0});
    const std::string info = ReplaceChar(GetRecordValue("info", record), ',', '&');
    quvavr::SetNodeText(first, "Info", info);
    quvavr::SetNodeText(first, "PartsName", GetRecordValue("PartsName", info));

    // Measured after the resizing, because the depth is used below to keep the model out of the
    // surface it is put on.
    const irr::core::vector3df size = GetNodeSize(*first);  // width, depth, height (mm)
    irr::core::vector3df place = first->getPosition();
    // Without a place on the cursor's ray, the model's own position remains the starting value.
    if (const auto onRay = CursorPlace(c.session.engine->Scene(), c.session.window->CursorInView(), c.session.document.topCamera, size.X, size.Y, place.Y))
        place = *onRay;
    // A hit node gives a more exact place than the ray. Its X and Z always replace the earlier
    // ones, but its height does so only with the option on; otherwise the elevation found so far
    // stays.
    if (hit) {
        place.X = hitPoint.X;
        place.Z = hitPoint.Z;
        if (c.session.options.dropOption5014)
            place.Y = hitPoint.Y;
        // A node without a name is known by its stored parts name instead.
        const std::string hitName =
            hit->getName()[0] != '\0' ? std::string(hit->getName()) : quvavr::GetNodeText(hit, "PartsName");
        if (quvavr::GetNodeKind(hit) == NodeKindWall) {
            // The place is the middle of the model, so it is moved out from the wall by half the
            // depth. A model 600 mm deep moves 300 mm, and its back then lies at the wall. It also
            // takes over the wall's rotation, whatever "rot" said.
            place = MovedAlongNormal(place, GetFacePlane(hit, 0).Normal, protocol::MmToScene(size.Y) / 2);
            turn = hit->getRotation();
        } else if (ContainsAny(hitName, {"吊顶", "实多义线"})) {
            irr::core::vector3df normal;
            // When no face is found the user is told and the placing goes on with a stand-by
            // direction: that of the cursor's ray, or the Z axis if there is no ray either.
            if (!CursorFaceNormalOnNode(*c.session.window, c.session.window->CursorInView(), *hit, normal)) {
                static_cast<void>(ui::MessageBox("没有找到面", "软件提示", ui::Buttons::Ok, ui::Icon::Information));
                const std::optional<irr::core::line3df> ray = c.session.window->CursorRay(c.session.window->CursorInView());
                normal = ray ? ray->getVector() : irr::core::vector3df(0, 0, 1);
            }
            // These surfaces can face any way, so the turn is worked out from the normal of the
            // face under the cursor. Only the turn about the upright axis is set.
            turn = {0, TurnAgainstNormal(normal), 0};
            place = MovedAlongNormal(place, normal, protocol::MmToScene(size.Y) / 2);
        }
    }
    // A group moves and turns as one body about its first model.
    if (grouped)
        MoveNodesTogether(nodes, place);
    else
        first->setPosition(place);
    // Drawing a frame also makes Irrlicht refresh the absolute transformations, so the turning
    // that follows starts from the new places.
    c.session.window->RenderFrame();
    if (grouped)
        RotateNodesTogether(nodes, turn);
    else
        first->setRotation(turn);
    c.session.window->RenderFrame();
}

void CreatePlaceholderCommand(CSceneController& c, std::string_view text)
{
    c.CreateObjectFromParams(text);
}

void ClearSceneCommand(CSceneController& c)
{
    c.session.window->ClearScene();
}

}  // namespace

// The table that ties each command number to its handler. Handlers that return nothing are wrapped
// in Runs, and those that return false on refusal in MayRefuse. The rows are static, so the
// returned span stays valid after the call.
std::span<const SceneCommandRow> ModelCommandRows()
{
    static constexpr SceneCommandRow rows[] = {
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
