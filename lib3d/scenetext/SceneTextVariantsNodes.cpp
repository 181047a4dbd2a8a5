// The node records of the basic, render and template scene texts, and the files the basic
// record puts into the side folder.
#include "lib3d/scenetext/SceneTextVariants.h"

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/formats/MaterialTextVariants.h"
#include "lib3d/formats/MeshRecordText.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/SceneWrite.h"
#include "lib3d/scene/SurfaceTests.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/reports/DeletedNodesReport.h"
#include "lib3d/scene/reports/ProductQuantity.h"
#include "lib3d/scenetext/SceneTextNodeWriter.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>

namespace lib3d {
namespace {

namespace fs = platform::fs;
namespace text = platform::text;

using BufferText = std::function<std::string(irr::scene::ISceneNode*, irr::u32)>;

// BuildMeshRecordText over the document's geometry records.
BufferText RecordMeshText(const SceneDocument& document)
{
    return [&document](irr::scene::ISceneNode* node, irr::u32 buffer) {
        return BuildMeshRecordText(document, node, buffer);
    };
}

std::string FixedText(double value, int decimals) { return text::FormatFixed(value, decimals); }

void Add(std::string& record, std::string_view key, std::string_view value)
{
    if (!record.empty())
        record += '&';
    record += key;
    record += '=';
    record += value;
}

// Models the frame keeps in "\media\" under these names; every writer leaves them by name.
bool IsStandardMediaModel(std::string_view name)
{
    return ContainsAny(name, {"wallside.3ds", "wallbt.3ds", "tjline.3ds", "thline.3ds"});
}

// "meshdata": one mesh text per material, "|"-joined.
std::string MeshData(irr::scene::ISceneNode& node, const BufferText& textOf)
{
    std::string data;
    for (irr::u32 slot = 0; slot < node.getMaterialCount(); ++slot) {
        if (slot > 0)
            data += '|';
        data += textOf(&node, slot);
    }
    return data;
}

// The size, position and turn keys; `world` leaves position and turn at zero (the mesh itself
// is written in world space).
void AddPlacement(std::string& record, const irr::scene::ISceneNode& node, bool world)
{
    const irr::core::vector3df size = GetNodeSize(node);  // mm: across, along, up
    const irr::core::vector3df position = world ? irr::core::vector3df() : node.getPosition();
    const irr::core::vector3df rotation = world ? irr::core::vector3df() : node.getRotation();
    Add(record, "width", FixedText(protocol::MmToPlanUnits<double>(size.X), 2));
    Add(record, "length", FixedText(protocol::MmToPlanUnits<double>(size.Y), 2));
    Add(record, "zheight", FixedText(size.Z, 2));
    const PlanPlacement placement = SceneToPlacement(position);
    Add(record, "xpos", FixedText(placement.x, 2));
    Add(record, "ypos", FixedText(placement.y, 2));
    Add(record, "zpos", FixedText(placement.height, 3));
    Add(record, "rot", FixedText(rotation.Y - 180.0, 2));
    Add(record, "xrot", FixedText(rotation.X, 2));
}

void AddKinds(std::string& record, const irr::scene::ISceneNode& node)
{
    Add(record, "typeid", text::FormatInt(node.getID()));
    Add(record, "nodetype", text::FormatInt(quvavr::GetNodeKind(&node)));
}

void AddFlipAndReflect(std::string& record, irr::scene::ISceneNode& node)
{
    if (quvavr::GetNodeFlip(&node) == 1)
        Add(record, "flip", "1");
    if (const auto materials = quvavr::NodeMaterials(&node); !materials.empty() && materials[0].Reflection > 0.0f)
        Add(record, "Reflect", FixedText(materials[0].Reflection, 2));
}

// "LightDaiData" and "UrlPath" of the render and template records, then their "smaterial".
void AddRenderTail(std::string& record, const SceneWrite& scene, irr::scene::ISceneNode& node, int copyMode,
                   std::string_view sideFolder)
{
    const std::string info = quvavr::GetNodeText(&node, "Info");
    if (quvavr::GetNodeKind(&node) == NodeKindLightBand && !GetRecordValue("verts", info).empty()) {
        Add(record, "LightDaiData", protocol::NestRecord(info, "!"));
    }
    if (const std::string url = GetRecordValue("UrlPath", info); !url.empty())
        Add(record, "UrlPath", TextAfterLastSlash(url));
    const std::span<irr::scene::ISceneNode* const> structure(scene.document.structureList);
    Add(record, "smaterial", BuildNodeMaterialText(&node, [&](int slot) {
            return BuildRenderMaterialText(&node, slot, sideFolder, copyMode, structure);
        }));
}

std::string IndexText(const SceneWrite& scene, const irr::scene::ISceneNode& node)
{
    const NodePlaces* places = scene.nodePlaces;
    return text::FormatInt(places ? places->Of(&node) : IndexInNodeArray(scene.document.nodeList, &node));
}

std::string SideFileText(std::string_view sideFolder, std::string_view fileName)
{
    return std::string(sideFolder) + "\\" + std::string(fileName);
}

// "\media" of the program folder, compared without case and separator form: the lower-case
// model name never matches a program folder with capitals otherwise.
bool IsInMediaFolder(std::string_view model)
{
    const auto normal = [](std::string_view path) {
        std::string result = LowerAscii(path);
        std::ranges::replace(result, '/', '\\');
        return result;
    };
    return normal(fs::FolderOf(model)) == normal(fs::ProgramPath("\\media"));
}

// The working name of the basic record for a model: a hex-named ".c3d" in the side folder
// (written there unless one of that name is there already), or the model itself.
std::string BasicModelName(irr::scene::ISceneNode& node, std::string working, std::string_view sideFolder)
{
    if (SceneResourceFolder.empty() || IsStandardMediaModel(working) || IsInMediaFolder(working))
        return working;
    const std::string meshName = HexEscapeNonAscii(GetFileBaseName(working)) + ".c3d";
    const std::string meshPath = SideFileText(sideFolder, meshName);
    if (fs::Join(sideFolder, meshName) && !fs::Exists(meshPath))
        static_cast<void>(WriteBinaryMeshBasic(meshPath, &node));
    return meshPath;
}

// The working name of the render record for a model, and whether its geometry goes inline.
struct RenderModel {
    std::string working;
    bool inlineMesh = false;
};

// The model is named as it was loaded: lowered, its path could name a twin folder that differs
// only in case. Side folder names are lower case, as the scene writer gives them.
RenderModel RenderModelName(const std::string& loaded, std::string_view sideFolder)
{
    if (SceneResourceFolder.empty())
        return {loaded, false};
    // .3ds and .x files do not travel: the render service reads ".c3d".
    if (fs::Exists(loaded) && !fs::HasExtension(loaded, {".3ds", ".x"}))
        return {loaded, false};
    const std::string meshName = GetFileBaseName(LowerAscii(loaded)) + ".c3d";
    const std::string mesh = SideFileText(sideFolder, meshName);
    return {mesh, !fs::Join(sideFolder, meshName) || !fs::Exists(mesh)};
}

// The engine keeps each node's world matrix as of the last frame; a node moved since (a
// command just before the save) would be written where it was. Parents first.
void RefreshWorldTransform(irr::scene::ISceneNode& node)
{
    if (irr::scene::ISceneNode* parent = node.getParent())
        RefreshWorldTransform(*parent);
    node.updateAbsolutePosition();
}

// Position keys of a light record in plan units across and along, millimetres up.
void SetPosition(std::string& record, const irr::core::vector3df& position)
{
    const PlanPlacement placement = SceneToPlacement(position);
    record = SetRecordValue("xpos", FixedText(placement.x, 2), record);
    record = SetRecordValue("ypos", FixedText(placement.y, 2), record);
    record = SetRecordValue("zpos", FixedText(placement.height, 2), record);
}

// The record without the pair of `key` (which must start a pair after the first).
std::string WithoutKey(std::string record, std::string_view key)
{
    const std::string pair = "&" + std::string(key) + "=";
    if (const std::size_t at = record.find(pair); at != std::string::npos) {
        const std::size_t end = record.find('&', at + 1);
        record.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return record;
}

}  // namespace

std::string BuildBasicNodeRecord(const SceneWrite& scene, irr::scene::ISceneNode& node,
                                 std::string_view sideFolder)
{
    std::string working = LowerAscii(node.getName());
    std::string name = "meshobj";
    const bool inlineMesh = IsBuiltMeshNode(scene.document, node);
    if (inlineMesh) {
        name = "qv3dmesh";
    } else if (const std::string_view surface = StandardSurfaceModel(scene.document, node, working); !surface.empty()) {
        name = working;
        working = std::string(surface) + ".3ds";
    } else if (const std::string_view line = StandardLineModel(working); !line.empty()) {
        name = working;
        working = std::string(line) + ".3ds";
    } else {
        working = BasicModelName(node, std::move(working), sideFolder);
    }

    std::string record;
    Add(record, "name", name);
    if (const std::string plan = quvavr::GetNodeText(&node, "Qv2dName"); !plan.empty())
        Add(record, "qv2dname", plan);
    const WallGeometryRecordList& walls = scene.document.wallRecordList;
    if (quvavr::GetNodeKind(&node) == NodeKindWall)
        if (const int index = walls.IndexOfWallRecord(&node); index >= 0)
            Add(record, "side", text::FormatInt(walls[static_cast<std::size_t>(index)].side));
    if (inlineMesh)
        Add(record, "meshdata", MeshData(node, RecordMeshText(scene.document)));
    Add(record, "file", fs::FileNameOf(working));
    AddPlacement(record, node, false);
    Add(record, "zrot", FixedText(node.getRotation().Z, 2));
    AddKinds(record, node);

    const std::string info = quvavr::GetNodeText(&node, "Info");
    if (quvavr::GetNodeKind(&node) == NodeKindFloor) {
        Add(record, "area", FixedText(ComputeAreaByMethod(&node), 2));
        if (const std::string length = GetRecordValue("plength", info); !length.empty())
            Add(record, "plength", length);
    }
    if (quvavr::GetNodeFlip(&node) == 1)
        Add(record, "flip", "1");
    if (!info.empty())
        Add(record, "info", protocol::PackProductRecord(info));
    if (const auto materials = quvavr::NodeMaterials(&node); !materials.empty() && materials[0].Reflection > 0.0f)
        Add(record, "Reflect", FixedText(materials[0].Reflection, 2));
    Add(record, "smaterial",
        BuildNodeMaterialText(&node, [&](int slot) { return BuildBasicMaterialText(&node, slot, sideFolder); }));
    return record;
}

std::string BuildRenderNodeRecord(const SceneWrite& scene, irr::scene::ISceneNode& node, int copyMode,
                                  std::string_view sideFolder)
{
    const std::string lower = LowerAscii(node.getName());
    const bool world = quvavr::GetNodeKind(&node) == NodeKindCabinetBoard;
    if (world)
        RefreshWorldTransform(node);
    std::string working = lower;
    BufferText meshText;
    if (IsSingleAlphaMaterialNode(&node)) {
        meshText = BuildMeshRecordTextMapped;
    } else if (IsBuiltMeshNode(scene.document, node)) {
        meshText = world ? BufferText(BuildMeshRecordTextWorld) : RecordMeshText(scene.document);
    } else if (const std::string_view surface = StandardSurfaceModel(scene.document, node, lower); !surface.empty()) {
        working = std::string(surface) + ".c3d";
    } else if (const std::string_view line = StandardLineModel(lower); !line.empty()) {
        working = std::string(line) + ".c3d";
    } else if (IsStandardMediaModel(lower)) {
        working = fs::ProgramPath("\\media\\") + GetFileBaseName(lower) + ".c3d";
    } else {
        RenderModel model = RenderModelName(node.getName(), sideFolder);
        working = std::move(model.working);
        if (model.inlineMesh)
            meshText = RecordMeshText(scene.document);
    }

    std::string record;
    Add(record, "name", meshText ? "qv3dmesh" : "meshobj");
    Add(record, "IndexID", IndexText(scene, node));
    if (const std::string plan = quvavr::GetNodeText(&node, "Qv2dName"); !plan.empty())
        Add(record, "qv2dname", plan);
    if (meshText)
        Add(record, "meshdata", MeshData(node, meshText));
    Add(record, "file", working);
    AddPlacement(record, node, world);
    Add(record, "zrot", FixedText(world ? 0.0 : node.getRotation().Z, 2));
    AddKinds(record, node);
    AddFlipAndReflect(record, node);
    AddRenderTail(record, scene, node, copyMode, sideFolder);
    return record;
}

std::string BuildTemplateNodeRecord(const SceneWrite& scene, irr::scene::ISceneNode& node, int copyMode,
                                    std::string_view sideFolder)
{
    const std::string info = quvavr::GetNodeText(&node, "Info");
    std::string file = GetRecordValue("PartsNumber", info);
    if (file.empty() || GetRecordValue("SubType", info) == "2")
        file = GetFileBaseName(LowerAscii(node.getName()));

    std::string record;
    Add(record, "name", "meshobj");
    Add(record, "IndexID", IndexText(scene, node));
    Add(record, "file", file);
    AddPlacement(record, node, false);
    Add(record, "zrot", FixedText(-node.getRotation().Z, 2));
    RefreshWorldTransform(node);
    const irr::core::matrix4& world = node.getAbsoluteTransformation();
    std::string matrix;
    for (int element = 0; element < 16; ++element) {
        if (element > 0)
            matrix += ',';
        matrix += NumberToText(world[element]);
    }
    Add(record, "matrix", matrix);
    if (HasUndoTransform(scene.host.UndoTexts(), scene.engine, &node))
        Add(record, "Moved", "1");
    AddKinds(record, node);
    AddFlipAndReflect(record, node);
    AddRenderTail(record, scene, node, copyMode, sideFolder);
    return record;
}

std::string BuildRenderLightRecord(const SceneWrite& scene, const SceneLight& light)
{
    std::string record = WithoutKey(BuildLightRecord(scene.document, scene.engine, light), "NodeID");
    irr::scene::ILightSceneNode* node = light.node.get();
    if (!node)
        return record;
    RefreshWorldTransform(*node);
    SetPosition(record, node->getAbsolutePosition());
    constexpr std::string_view head = "name=light";
    return std::string(head) + "&LightName=" + node->getName() + record.substr(head.size());
}

}  // namespace lib3d
