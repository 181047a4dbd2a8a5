// Node records of a scene text made into scene nodes, with the steps that give a rebuilt node
// back its identity, attributes, materials, kind and group.
#include "lib3d/scenetext/SceneTextNodeRecords.h"

#include "lib3d/models/ModelLoading.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/LaidProductRecords.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/models/MeshTextNodes.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/models/StandInNodes.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/walls/WallHoles.h"
#include "lib3d/scene/WireOutlines.h"
#include "lib3d/scenetext/StandInRecords.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/PlanKeys.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SMaterial.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace lib3d {

namespace {

namespace text = platform::text;
using irr::scene::ISceneNode;

enum class Pass { First, Second };

float Number(const SceneRecord& record, std::string_view key)
{
    return static_cast<float>(ParseRecordNumber(record.Value(key)));
}

// The node the builders just listed.
ISceneNode* LastListed(const SceneTextLoad& load)
{
    return load.build.document.nodeList.empty() ? nullptr : load.build.document.nodeList.back();
}

// An Info text travels packed (protocol::PackProductRecord). Older texts wrote the list commas of
// "verts" and "pline" (always the last key) bare: they come back after the key. A packed list
// always holds an escaped comma, which no older text does.
std::string InfoFromRecord(std::string_view value)
{
    std::string info = protocol::UnpackProductRecord(value);
    if (value.find(",%2C") != std::string_view::npos)
        return info;
    for (const std::string_view key : {std::string_view("&verts="), std::string_view("&pline=")}) {
        const std::size_t at = info.find(key, 1);
        if (at == std::string::npos)
            continue;
        std::replace(info.begin() + static_cast<std::ptrdiff_t>(at + key.size()), info.end(), '&', ',');
    }
    return info;
}

// Outlines as a model loader adds them: not for door leaves and wall pieces, and only once per
// name.
void AddLoadedOutline(SceneTextLoad& load, ISceneNode& node)
{
    const SceneDocument& document = load.build.document;
    if (document.sceneMode != 4 && document.sceneMode != 5 && document.wireState < 1)
        return;
    const std::string_view name = node.getName();
    for (const std::string_view skipped : {"平开门.3ds", "walltop", "wallbt", "wallside"})
        if (Contains(name, skipped))
            return;
    if (load.build.document.outlines.HasNamedOutline(name))
        return;
    AddWireOutline(load.build.document.outlines, {document.wireState, platform::fs::GetProgramFolder()}, &node);
}

// The material reader clears the diffuse alpha of an opaque material; a saved scene gives each
// slot back the alpha it was saved with, or every reopen and save would change the design.
void KeepSavedDiffuseAlpha(ISceneNode* node, std::string_view materials)
{
    const std::span<quvavr::SMaterial> saved = quvavr::NodeMaterials(node);
    const TextList records = SplitByDelimiter(materials, ";");
    for (irr::u32 i = 1; i < records.size() && i - 1 < saved.size(); ++i) {
        const TextList fields = SplitByDelimiter(records[i], ",");
        quvavr::SMaterial& slot = saved[i - 1];
        if (fields.size() > 4 && fields[4] == "0" && !fields[2].empty()
            && !quvavr::IsTransparentMaterialType(slot.MaterialType))
            slot.DiffuseColor.setAlpha(ParseColourField(fields[2]).getAlpha());
    }
}

void JoinGroup(SceneTextLoad& load, const SceneRecord& record, ISceneNode* node)
{
    const std::string position = record.Value("groupid");
    if (position.empty())
        return;
    const int index = text::ParseInt(position);
    if (index < 0 || static_cast<std::size_t>(index) >= load.groups.size())
        return;
    NodeGroupMembers& nodes = load.groups[static_cast<std::size_t>(index)]->nodes;
    if (record.Value("ghead") == "1")
        nodes.insert(nodes.begin(), node);
    else
        nodes.push_back(node);
}

// The node steps, in the first pass's order 1 to 10 or the second pass's 1, 2, 4, 5, 6, 3, 7, 8,
// 9: there the kind is set after the material text has been applied.
void FinishNode(SceneTextLoad& load, std::size_t recordIndex, std::size_t tableIndex, ISceneNode* node,
                const SceneRecordPlacement& at, Pass pass)
{
    const SceneRecord& record = load.records[recordIndex];
    const auto value = [&record](std::string_view key) { return record.Value(key); };

    load.nodeTable[tableIndex] = node;
    if (const std::string id = value(protocol::keys::NodeId); !id.empty())
        load.savedIdentities[text::ParseInt(id)] = node;
    node->setRotation(at.rotation);
    node->updateAbsolutePosition();

    if (const std::string carried = value(protocol::keys::Info); !carried.empty()) {
        const std::string info = InfoFromRecord(carried);
        quvavr::SetNodeText(node, "Info", info);
        quvavr::SetNodeText(node, protocol::keys::PartsName, SceneRecordValue(info, protocol::keys::PartsName));
    }

    const auto setKind = [&] {
        if (const std::string kind = value("nodetype"); !kind.empty())
            quvavr::SetNodeKind(node, text::ParseInt(kind));
    };
    if (pass == Pass::First)
        setKind();

    // A stand-in stays a plain grey box: the piece's materials and laid products stay in the
    // record it keeps.
    const bool standIn = IsStandIn(node);
    if (const std::string materials = value("smaterial"); !standIn && !materials.empty()
        && FirstNumberInList(materials) == static_cast<int>(node->getMaterialCount())) {
        LoadMeshTextures(node, materials, ModelMaterialServices(&load.engine));
        KeepSavedDiffuseAlpha(node, materials);
    }
    if (!standIn)
        ReadLaidProducts(record.Text(), *node, load.build.document.faceMaterialTable);
    if (const std::string plan = value(protocol::keys::PlanName); !plan.empty())
        quvavr::SetNodeText(node, "Qv2dName", plan);
    if (value("file").starts_with("环绕吊顶"))
        node->setID(-1);
    if (const std::string id = value("typeid"); !id.empty())
        node->setID(text::ParseInt(id));

    if (pass == Pass::Second)
        setKind();
    if (const std::string flip = value("flip"); !flip.empty())
        quvavr::SetNodeFlip(node, text::ParseInt(flip));
    quvavr::SetNodeText(node, "VemoNum", text::FormatInt(static_cast<long long>(recordIndex)));
    JoinGroup(load, record, node);
    if (pass == Pass::First)
        AddLoadedOutline(load, *node);
    if (standIn)
        SetStandInValuesAtStart(node, StandInValues(*node));
}

// The geometry record a rebuilt wall or surface had when it was saved.
void KeepGeometryRecord(SceneTextLoad& load, const SceneRecord& record, ISceneNode* node,
                        const irr::core::vector3df& size)
{
    const int kind = quvavr::GetNodeKind(node);
    const std::string file = record.Value("file");
    const bool surfaceName = Contains(file, "地面") || Contains(file, "顶面");
    if (surfaceName)
        load.build.document.structureList.push_back(node);
    // A room's floor is named by its room ("客厅"), not "地面": its kind and record tell.
    if (kind == NodeKindFloor || kind == NodeKindCeiling) {
        if (!surfaceName && record.Value("bounder").empty())
            return;
        if (SurfaceGeometryRecord* surface = load.build.document.surfaceRecordList.AddSurfaceRecord(node)) {
            surface->outlineText = record.Value("bounder");
            if (kind == NodeKindFloor)
                surface->roomName = record.Value("rname");
        }
        return;
    }
    if (surfaceName)
        return;
    if (kind != NodeKindWall || node->getID() <= 0 || node->getMaterialCount() != 1)
        return;
    WallGeometryRecord* wall = load.build.document.wallRecordList.AddWallRecord(node);
    if (!wall)
        return;
    wall->length = size.X;
    wall->height = size.Z;
    if (const std::string side = record.Value("side"); !side.empty())
        wall->side = text::ParseInt(side);
    if (const std::string holes = record.Value("holestr"); !holes.empty())
        wall->openingText = holes;
    if (wall->openings.empty() && !wall->openingText.empty())
        wall->openings = ParseWallHoles(size.X, size.Z, wall->openingText, 0.0f, wall->side);
}

ISceneNode* BuildMeshRecordNode(SceneTextLoad& load, const SceneRecord& record, const SceneRecordPlacement& at)
{
    const std::string file = record.Value("file");
    if (!AddMeshTextNode(load.build, record.Value("meshdata"), file, at.position, at.size, at.rotation.Y))
        return nullptr;
    ISceneNode* node = LastListed(load);
    if (const std::string kind = record.Value("nodetype"); !kind.empty())
        quvavr::SetNodeKind(node, text::ParseInt(kind));
    if (const std::string id = record.Value("typeid"); !id.empty())
        node->setID(text::ParseInt(id));
    KeepGeometryRecord(load, record, node, at.size);
    return node;
}

ISceneNode* AddModelFromPath(SceneTextLoad& load, const std::string& path, const SceneRecordPlacement& at)
{
    if (path.empty())
        return nullptr;
    const bool built = AddWallModelNode(load.build, path, at.position.X, at.position.Z, at.position.Y, at.size.X,
                                        at.size.Y, at.size.Z, at.rotation.Y);
    return built ? LastListed(load) : nullptr;
}

// The model of a piece; for a model that cannot be found or read, a grey box that keeps the
// piece's record, so that the next save writes the piece back instead of losing it (a design
// copied to another machine without its folder). A model that is there but has no width builds
// nothing, as it always did.
ISceneNode* AddModelOrStandIn(SceneTextLoad& load, const SceneRecord& record, const std::string& path,
                              const SceneRecordPlacement& at)
{
    if (ISceneNode* node = AddModelFromPath(load, path, at))
        return node;
    const bool found = !path.empty() && platform::fs::Exists(path) && !platform::fs::IsFolder(path);
    if (found && at.size.X == 0.0f)
        return nullptr;
    const std::string file = record.Value("file");
    // A model that is there but cannot be read has been told by its reader; one that the product
    // names an address of is fetched by the host, which tells how its downloads went.
    const bool downloadable = !SceneRecordValue(InfoFromRecord(record.Value(protocol::keys::Info)), "UrlPath").empty();
    std::vector<std::string>& missing = load.build.document.missingModelFiles;
    if (!found && !downloadable && std::ranges::find(missing, file) == missing.end())
        missing.push_back(file);
    return AddStandInNode(load.build, file, record.Text(), at.position, at.size, at.rotation.Y);
}

ISceneNode* BuildModelRecordNode(SceneTextLoad& load, const SceneRecord& record, const SceneRecordPlacement& at)
{
    ISceneNode* node = AddModelOrStandIn(load, record, load.build.modelFiles.Resolve(record.Value("file")), at);
    if (!node)
        return nullptr;
    const int kind = text::ParseInt(record.Value("nodetype"));
    if (kind == NodeKindFloor || kind == NodeKindCeiling || kind == NodeKindWall)
        load.build.document.structureList.push_back(node);
    return node;
}

// The standard room parts: the node keeps the record's name, and that name tells its kind.
ISceneNode* BuildRoomPartNode(SceneTextLoad& load, const SceneRecord& record, const SceneRecordPlacement& at)
{
    const std::string name = record.Value("name");
    const std::string file = record.Value("file");
    const bool meshFile = platform::fs::HasExtension(file, ".c3d");
    std::string path;
    if (meshFile) {
        path = load.build.modelFiles.Resolve(file);
    } else if (auto joined = platform::fs::Join(platform::fs::ProgramPath("\\media"), file)) {
        path = joined->string();  // a name that would leave the media folder builds nothing
    }
    ISceneNode* node = AddModelFromPath(load, path, at);
    if (!node)
        return nullptr;
    node->setName(name.c_str());
    if (Contains(name, "地面") || Contains(name, "墙面") || Contains(name, "顶面")) {
        load.build.document.structureList.push_back(node);
        node->setID(meshFile ? 5 : 3);
    }
    static constexpr std::array<std::pair<std::string_view, int>, 5> kinds{{{"地面", NodeKindFloor},
                                                                            {"墙面", NodeKindWall},
                                                                            {"顶面", NodeKindCeiling},
                                                                            {"踢脚", NodeKindSkirting},
                                                                            {"顶角线", NodeKindCrownLine}}};
    for (const auto& [prefix, kind] : kinds) {
        if (!name.starts_with(prefix))
            continue;
        quvavr::SetNodeKind(node, kind);
        if (kind == NodeKindFloor)
            load.build.document.floorNode = node;
        break;
    }
    return node;
}

}  // namespace

std::string SceneRecordValue(std::string_view record, std::string_view key)
{
    return GetRecordValueExact(key, record);
}

SceneRecordPlacement ReadRecordPlacement(const SceneRecord& record)
{
    SceneRecordPlacement at;
    at.position = PlacementToScene({Number(record, "xpos"), Number(record, "ypos"), Number(record, "zpos")});
    at.size = {protocol::PlanUnitsToScene(Number(record, "width")), protocol::PlanUnitsToScene(Number(record, "length")),
               protocol::MmToScene(Number(record, "zheight"))};
    at.rotation = {Number(record, "xrot"), Number(record, "rot") + 180.0f, Number(record, "zrot")};
    return at;
}

SceneTextLoad::SceneTextLoad(SceneBuild& build, quvavr::EngineDevice& engine, std::vector<std::string> texts)
    : build(build), engine(engine), texts(std::move(texts))
{
    records.reserve(this->texts.size());
    for (const std::string& text : this->texts)
        records.emplace_back(text);
}

void BuildFirstPassNode(SceneTextLoad& load, std::size_t recordIndex)
{
    const SceneRecord& record = load.records[recordIndex];
    const std::size_t tableIndex = load.nodeTable.size();
    load.nodeTable.push_back(nullptr);

    const std::string name = record.Value("name");
    const SceneRecordPlacement at = ReadRecordPlacement(record);
    ISceneNode* node = nullptr;
    if (name == "qv3dmesh") {
        node = BuildMeshRecordNode(load, record, at);
    } else if (name == "meshobj") {
        if (!record.Value(protocol::keys::Info).empty())
            return;  // product models come in the second pass
        node = BuildModelRecordNode(load, record, at);
    } else {
        node = BuildRoomPartNode(load, record, at);
    }
    if (node)
        FinishNode(load, recordIndex, tableIndex, node, at, Pass::First);
}

void BuildSecondPassNode(SceneTextLoad& load, std::size_t recordIndex, std::size_t tableIndex)
{
    const SceneRecord& record = load.records[recordIndex];
    if (record.Value("name") != "meshobj" || record.Value(protocol::keys::Info).empty())
        return;
    if (tableIndex >= load.nodeTable.size())
        return;
    const std::string file = record.Value("file");
    const std::string path =
        file == "吊顶模块.c3d" ? platform::fs::ProgramPath("\\media\\吊顶模块.c3d") : load.build.modelFiles.Resolve(file);
    const SceneRecordPlacement at = ReadRecordPlacement(record);
    if (ISceneNode* node = AddModelOrStandIn(load, record, path, at))
        FinishNode(load, recordIndex, tableIndex, node, at, Pass::Second);
}

}  // namespace lib3d
