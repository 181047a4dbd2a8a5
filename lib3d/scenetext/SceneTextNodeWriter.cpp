// The node record of the scene text and the model files it takes into the side folder.
#include "lib3d/scenetext/SceneTextNodeWriter.h"

#include "lib3d/formats/MeshRecordText.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/LaidProductRecords.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/SceneWrite.h"
#include "lib3d/scene/models/StandInNodes.h"
#include "lib3d/scene/reports/ProductQuantity.h"
#include "lib3d/scenetext/SceneTextLookups.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "lib3d/scenetext/SideFolderModels.h"
#include "lib3d/scenetext/SideFolderSave.h"
#include "lib3d/scenetext/StandInRecords.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/PlanKeys.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace lib3d {
namespace {

namespace fs = platform::fs;
namespace text = platform::text;

std::string Fixed(double value, int decimals) { return text::FormatFixed(value, decimals); }

// Path text of a file in the side folder; the side folder is ours, the name is not.
std::string SideFilePath(std::string_view sideFolder, std::string_view fileName)
{
    return std::string(sideFolder) + "\\" + std::string(fileName);
}

struct StandardModel {
    std::string_view prefix;
    std::string_view file;
};

constexpr std::array SurfaceModels{StandardModel{"顶面", "topplane"}, StandardModel{"地面", "floorplane"},
                                   StandardModel{"墙面", "wall"}};
constexpr std::array LineModels{StandardModel{"踢脚", "tjline"}, StandardModel{"顶角线", "thline"}};

std::string_view StandardModelFor(std::string_view name, std::span<const StandardModel> models)
{
    for (const StandardModel& model : models)
        if (name.starts_with(model.prefix))
            return model.file;
    return {};
}

std::string AppendPair(std::string record, std::string_view key, std::string_view value)
{
    record += '&';
    record += key;
    record += '=';
    record += value;
    return record;
}

// The keys after "file", as far as they come from the node itself.
std::string WithPlacement(std::string record, const SceneWrite& scene, irr::scene::ISceneNode& node)
{
    for (const auto& [key, value] : NodePlacementValues(node))
        SetRecordValueInPlace(key, value, record);
    SetRecordValueInPlace(protocol::keys::NodeId, text::FormatInt(SceneNodeIdentity(scene.engine, &node)), record);
    return record;
}

std::string WithAttributes(std::string record, const SceneTextLookups& lookups, irr::scene::ISceneNode& node,
                           std::string_view materials)
{
    const int kind = quvavr::GetNodeKind(&node);
    const std::string info = quvavr::GetNodeText(&node, "Info");
    if (kind == NodeKindFloor) {
        SetRecordValueInPlace("area", Fixed(ComputeAreaByMethod(&node), 2), record);
        if (const std::string length = GetRecordValue("plength", info); !length.empty())
            SetRecordValueInPlace("plength", length, record);
    }
    if (quvavr::GetNodeFlip(&node) == 1)
        SetRecordValueInPlace("flip", "1", record);
    if (const SceneTextLookups::GroupSlot slot = lookups.GroupOf(&node); slot.group >= 0) {
        record = AppendPair(std::move(record), "groupid", text::FormatInt(slot.group));
        if (slot.head)
            record = AppendPair(std::move(record), "ghead", "1");
    }
    if (!info.empty())
        SetRecordValueInPlace(protocol::keys::Info, protocol::PackProductRecord(info), record);
    if (const auto materials = quvavr::NodeMaterials(&node); !materials.empty() && materials[0].Reflection > 0.0f)
        SetRecordValueInPlace("Reflect", Fixed(materials[0].Reflection, 2), record);
    SetRecordValueInPlace("smaterial", materials, record);
    return record;
}

std::string WithGeometryRecords(std::string record, const SceneDocument& document, irr::scene::ISceneNode& node)
{
    const int kind = quvavr::GetNodeKind(&node);
    if (kind == NodeKindWall) {
        if (const int index = document.wallRecordList.IndexOfWallRecord(&node); index >= 0) {
            const WallGeometryRecord& wall = document.wallRecordList[static_cast<std::size_t>(index)];
            record = AppendPair(std::move(record), "side", text::FormatInt(wall.side));
            if (!wall.openingText.empty())
                record = AppendPair(std::move(record), "holestr", wall.openingText);
        }
    } else if (kind == NodeKindFloor || kind == NodeKindCeiling) {
        if (const int index = document.surfaceRecordList.IndexOfSurfaceRecord(&node); index >= 0) {
            const SurfaceGeometryRecord& surface = document.surfaceRecordList[static_cast<std::size_t>(index)];
            record = AppendPair(std::move(record), "bounder", surface.outlineText);
            if (kind == NodeKindFloor)
                record = AppendPair(std::move(record), "rname", surface.roomName);
        }
    }
    return record;
}

}  // namespace

PlacementValues NodePlacementValues(const irr::scene::ISceneNode& node)
{
    const irr::core::vector3df size = GetNodeSize(node);  // mm: across, along, up
    const irr::core::vector3df rotation = node.getRotation();
    const PlanPlacement placement = SceneToPlacement(node.getPosition());
    return {{{"width", Fixed(protocol::MmToPlanUnits<double>(size.X), 2)},
            {"length", Fixed(protocol::MmToPlanUnits<double>(size.Y), 2)},
            {"zheight", Fixed(size.Z, 2)},
            {"xpos", Fixed(placement.x, 2)},
            {"ypos", Fixed(placement.y, 2)},
            {"zpos", Fixed(placement.height, 3)},
            {"rot", Fixed(rotation.Y - 180.0, 2)},
            {"xrot", Fixed(rotation.X, 2)},
            {"zrot", Fixed(rotation.Z, 2)},
            {"typeid", text::FormatInt(node.getID())},
            {"nodetype", text::FormatInt(quvavr::GetNodeKind(&node))}}};
}

void CopyIntoSideFolder(std::string_view file, std::string_view sideFolder, std::string_view name)
{
    const std::string_view fileName = name.empty() ? fs::FileNameOf(file) : name;
    if (fileName.empty() || !fs::Join(sideFolder, fileName) || !fs::Exists(file) || !MayCopySideFile(file))
        return;
    const std::string target = SideFilePath(sideFolder, fileName);
    // A file of an earlier save is brought up to date; the side folder's own file (a design
    // opened from it) is not copied onto itself.
    if (ClaimSideFile(target))
        static_cast<void>(fs::CopyFile(file, target, fs::IfExists::Overwrite));
}

std::string BuildNodeRecord(const SceneWrite& scene, const SceneTextLookups& lookups, irr::scene::ISceneNode& node,
                            SideFolderModels& models)
{
    if (IsStandIn(&node))
        return BuildStandInRecord(scene, lookups, node);
    const std::string materials = NodeMaterialSummary(&node);
    std::string working = LowerAscii(node.getName());
    std::string name;
    std::string meshData;
    if (IsBuiltMeshNode(scene.document, node)) {
        name = "qv3dmesh";
        meshData = NodeMeshData(scene.document, node);
    } else if (const std::string_view surface = StandardSurfaceModel(scene.document, node, working); !surface.empty()) {
        name = working;
        working = std::string(surface) + ".3ds";
    } else if (const std::string_view line = StandardLineModel(working); !line.empty()) {
        name = working;
        working = std::string(line) + ".3ds";
    } else {
        name = "meshobj";
        // Standard models stay where they are; the loader finds them in the media folder.
        if (!ContainsAny(working, {"wallside.3ds", "wallbt.3ds", "tjline.3ds", "thline.3ds"}))
            working = models.Take(node, node.getName(), materials);
    }

    std::string record = "name=" + name;
    if (const std::string plan = quvavr::GetNodeText(&node, "Qv2dName"); !plan.empty())
        record = AppendPair(std::move(record), protocol::keys::PlanName, plan);
    if (name == "qv3dmesh")
        record = AppendPair(std::move(record), "meshdata", meshData);
    record = AppendPair(std::move(record), "file", fs::FileNameOf(working));
    record = WithPlacement(std::move(record), scene, node);
    record = WithAttributes(std::move(record), lookups, node, materials);
    record = WithGeometryRecords(std::move(record), scene.document, node);
    return WithLaidProducts(std::move(record), lookups.LaidFacesOf(&node));
}

std::string NodeMeshData(const SceneDocument& document, irr::scene::ISceneNode& node)
{
    std::string data;
    for (irr::u32 slot = 0; slot < node.getMaterialCount(); ++slot) {
        if (slot > 0)
            data += '|';
        data += BuildMeshRecordText(document, &node, slot);
    }
    return data;
}

std::string_view StandardSurfaceModel(const SceneDocument& document, const irr::scene::ISceneNode& node,
                                      std::string_view lowerName)
{
    if (!Listed(document.structureList, &node) || node.getID() != 3)
        return {};
    return StandardModelFor(lowerName, SurfaceModels);
}

std::string_view StandardLineModel(std::string_view lowerName)
{
    if (Contains(lowerName, ".") || Contains(lowerName, "\\"))
        return {};
    return StandardModelFor(lowerName, LineModels);
}

}  // namespace lib3d
