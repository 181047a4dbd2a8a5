// Building the house into the scene and refreshing its records from the scene.
#include "lib3d/scene/walk/HouseScene.h"

#include "lib3d/records/NodeSize.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/geometry/FlatMeshes.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/walls/WallBuilder.h"
#include "lib3d/scene/walls/WallFootLines.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <cmath>

namespace lib3d {
namespace {

constexpr double kHousePi = 3.14159;  // the plan's angles turn with this value, not pi

std::string MaterialOf(const std::string& data3D)
{
    return GetRecordValue("smaterial", data3D);
}

// A record without an "smaterial" value leaves the node as it was built, so callers can pass any
// record text without testing it first.
void ApplyData3D(SceneBuild& build, irr::scene::ISceneNode* node, const std::string& data3D)
{
    const std::string material = MaterialOf(data3D);
    if (node && !material.empty())
        ApplyMaterialSummary(*build.scene.getVideoDriver(), build.document, node, material);
}

// The height is a separate argument because plan.z is not read here. A caller that has a height
// only inside the point must pass it explicitly or it is lost.
irr::core::vector3df ScenePoint(const Vec3d& plan, double height)
{
    return PlanToScene(plan.x, plan.y, height);
}

// A flat surface over the outline at `height` mm facing up (or down for a ceiling), listed as
// room structure.
irr::scene::ISceneNode* AddHouseSurface(SceneBuild& build, const OutlineShape& outline, double height, bool up,
                                        int kind, const std::string& name)
{
    // Fewer than three points enclose no area. The null result makes BuildHouseFloor stop, so such
    // a floor gets neither a handle nor a ceiling.
    if (outline.points.size() < 3)
        return nullptr;
    PointList points;
    for (const Vec3d& point : outline.points)
        points.push_back(ScenePoint(point, height));
    auto mesh = BuildFlatPolygonMesh(points, false);
    if (!mesh)
        return nullptr;
    irr::scene::IMesh* faces = mesh->getMesh(0);
    // The polygon faces as its winding does; turn it over when it looks the wrong way.
    if (faces->getMeshBufferCount() > 0 && faces->getMeshBuffer(0)->getVertexCount() > 0 &&
        (faces->getMeshBuffer(0)->getNormal(0).Y > 0.0f) != up) {
        // With up true and a first normal of Y = -1, the test compares false with true and the
        // polygon is rebuilt the other way round. A ceiling (up false) is rebuilt when Y = 1. One
        // normal is enough because the surface is flat.
        mesh = BuildFlatPolygonMesh(points, true);
        if (!mesh)
            return nullptr;
        // The earlier pointer belongs to the mesh that was just replaced, so the faces must be
        // fetched again before the node is made.
        faces = mesh->getMesh(0);
    }
    // The node stands at the origin because the points already hold full scene coordinates, height
    // included. Any other position would shift the surface twice.
    quvavr::MeshNode* node = quvavr::AddMeshNode(build.scene, faces, nullptr, -1, {0.0f, 0.0f, 0.0f});
    if (!node)
        return nullptr;
    CacheSceneMesh(build.document, faces);
    node->setName(name.c_str());
    quvavr::SetNodeKind(node, kind);
    build.AddToNodeList(node);
    build.document.structureList.push_back(node);
    return node;
}

void BuildHouseFloor(SceneBuild& build, HouseFloor& floor, quvavr::NodeRegistry& nodes)
{
    const double elev = floor.placement.SpareValue;
    irr::scene::ISceneNode* node = AddHouseSurface(build, floor.outline, elev, true, NodeKindFloor,
                                                   floor.placement.ObjectName);
    if (!node)
        return;
    // The product picture goes on first and the record's material summary after it, so the summary
    // is applied to a node that already has its picture.
    if (!floor.material.pid3d.empty())
        SetTextureOnAllSlots(node, build.moduleFolder + "\\product\\maps\\" + floor.material.pid3d + ".jpg");
    ApplyData3D(build, node, floor.data3D);
    floor.node = nodes.HandleOf(node);
    // SizeZ is the room height above the floor's elevation: elevation 100 and SizeZ 2800 put the
    // ceiling at 2900 mm. Zero or less gives no ceiling. The ceiling's node is dropped here since
    // the record has one handle, which belongs to the floor surface, and only that surface is read
    // back later.
    if (floor.placement.SizeZ > 0.0)
        static_cast<void>(AddHouseSurface(build, floor.outline, elev + floor.placement.SizeZ, false, NodeKindCeiling,
                                          floor.placement.ObjectName));
}

// Each visible line of the wall becomes its own face with its own handle, so the faces of one wall
// keep separate materials. A line that is skipped or fails to build leaves its handle as it was
// and does not stop the others.
void BuildHouseWall(SceneBuild& build, HouseWall& wall, quvavr::NodeRegistry& nodes)
{
    const double elev = wall.placement.SpareValue;
    for (std::size_t i = 0; i < wall.lines.size(); ++i) {
        HouseWallLine& line = wall.lines[i];
        if (line.curve.points.size() < 2 || !line.visible)
            continue;
        // The face runs straight from the first to the last point of the curve; its middle, length
        // and angle all come from these two ends.
        const irr::core::vector3df a = ScenePoint(line.curve.points.front(), elev);
        const irr::core::vector3df b = ScenePoint(line.curve.points.back(), elev);
        // The face looks away from the wall's other face (its first or second line).
        const HouseWallLine& other = wall.lines[i == 0 && wall.lines.size() > 1 ? 1 : 0];
        // The face's own middle is the fallback, used when the wall has a single line (other is
        // then the line itself) or the other line has too few points. An invisible other line
        // still counts, as only its position matters.
        irr::core::vector3df otherMiddle = (a + b) * 0.5f;
        if (&other != &line && other.curve.points.size() >= 2)
            otherMiddle = (ScenePoint(other.curve.points.front(), elev) + ScenePoint(other.curve.points.back(), elev)) * 0.5f;
        WallParams face;
        const irr::core::vector3df middle = (a + b) * 0.5f;
        face.x = middle.X;
        face.z = middle.Z;
        face.baseElevation = static_cast<float>(protocol::MmToScene<double>(elev));
        face.length = a.getDistanceFrom(b);
        face.thickness = static_cast<float>(protocol::MmToScene<double>(wall.thickness));
        face.height = static_cast<float>(protocol::MmToScene<double>(wall.placement.SizeZ));
        face.fullHeight = face.height;
        face.colour = 0xFFFFFF;
        // This angle comes from scene coordinates, so it uses the engine's PI and not kHousePi.
        // For a face running along +Z, atan2 gives 90 degrees and the starting turn is -90.
        face.rotation = FaceTurn(a, b, otherMiddle, -std::atan2(b.Z - a.Z, b.X - a.X) * 180.0f / irr::core::PI);
        if (line.waistline.isExist) {
            face.bandFlag = 1;
            face.bandHeight = static_cast<float>(protocol::MmToScene<double>(line.waistline.height));
            face.bandBottom = static_cast<float>(protocol::MmToScene<double>(line.waistline.elev));
        }
        // The opening text measures along the first face (inx) and the second (outx).
        const int side = i == 1 ? -1 : 1;
        // Only the first two lines get the wall's openings; a third or later line is built as a
        // face without holes.
        if (i < 2)
            face.holeList = wall.openings;
        irr::scene::ISceneNode* node = BuildWall(build, face, side);
        if (!node)
            continue;
        if (line.skirtboard.isExist)
            BuildWallFootLines(build, node, static_cast<float>(protocol::MmToScene<double>(line.skirtboard.height)),
                               0.1f, "");
        ApplyData3D(build, node, line.data3D);
        line.node = nodes.HandleOf(node);
    }
}

// A model file of the product folder placed as the record says; null when it cannot be loaded.
irr::scene::ISceneNode* AddHouseModel(SceneBuild& build, std::string_view folder, const std::string& productId,
                                      const ObjectPlacement& placement, const Vec3d& at)
{
    if (productId.empty())
        return nullptr;
    const irr::core::vector3df position = ScenePoint(at, placement.SpareValue);
    // Plan angles are radians and models stand half a turn round: RotationZ 1.570795 becomes 90 +
    // 180 = 270 degrees. StoreModelFromNode undoes exactly this, so the two formulas must change
    // together.
    const auto rotation = static_cast<float>(placement.RotationZ * 180.0 / kHousePi + 180.0);
    // The two ground coordinates come first and the height third, which is why Z is passed before
    // Y.
    return AddModelNode(build, build.moduleFolder + std::string(folder) + productId + ".c3d", position.X, position.Z,
                        position.Y, static_cast<float>(protocol::MmToScene<double>(placement.SizeX)),
                        static_cast<float>(protocol::MmToScene<double>(placement.SizeY)),
                        static_cast<float>(protocol::MmToScene<double>(placement.SizeZ)), rotation);
}

void BuildHouseOpening(SceneBuild& build, HouseOpeningItem& item, quvavr::NodeRegistry& nodes)
{
    // An existing hole decides where the opening stands, ahead of the placement's own position.
    // Either way the height comes from the placement's SpareValue, not from the z of this point.
    const Vec3d at = item.hole.exists ? item.hole.center
                                      : Vec3d{item.placement.PositionX, item.placement.PositionY, 0.0};
    irr::scene::ISceneNode* node = AddHouseModel(build, "\\product\\buildings\\", item.pid3D, item.placement, at);
    if (!node)
        return;
    // This kind keeps the node out of the last loop of StoreHouseRecordMaterials, which appends
    // unrecorded nodes of kind NodeKindModel as new models.
    quvavr::SetNodeKind(node, NodeKindOpening);
    ApplyData3D(build, node, item.data3D);
    item.node = nodes.HandleOf(node);
}

// Replaces the whole text, so other keys in data3D do not survive. The key must stay the one
// MaterialOf reads.
void StoreNodeSummary(std::string& data3D, irr::scene::ISceneNode* node)
{
    data3D = "smaterial=" + NodeMaterialSummary(node);
}

// The node of a record when it is still listed in the scene; null otherwise.
irr::scene::ISceneNode* ListedNode(const SceneDocument& document, quvavr::NodeRegistry& nodes, NodeHandle handle)
{
    // A handle may still resolve to a node that has left the node list, so both tests are needed.
    // Index 0 is a valid place in the list.
    irr::scene::ISceneNode* node = handle ? nodes.FindByIdNoOops(handle) : nullptr;
    return node && IndexInNodeArray(document.nodeList, node) >= 0 ? node : nullptr;
}

// Product, material, placement and size of a model from its node.
void StoreModelFromNode(HouseModelItem& model, irr::scene::ISceneNode* node)
{
    const std::string info = quvavr::GetNodeText(node, "Info");
    // A node without a parts number leaves the record's product and name as they are.
    if (const std::string number = GetRecordValue(protocol::keys::PartsNumber, info); !number.empty()) {
        model.pid3D = number;
        model.placement.ObjectName = GetRecordValue(protocol::keys::PartsName, info);
    }
    StoreNodeSummary(model.data3D, node);
    const Vec3d position = SceneToPlan(node->getPosition());
    model.placement.PositionX = position.x;
    model.placement.PositionY = position.y;
    model.placement.PositionZ = position.z;
    // AddHouseModel takes the height from SpareValue, so it has to follow PositionZ; otherwise a
    // rebuild would put a raised model back at its old height.
    model.placement.SpareValue = position.z;
    // The reverse of the turn in AddHouseModel: 270 degrees gives 90 and so 1.570795 radians. The
    // result is not brought into a positive range, so a node at 90 degrees gives -1.570795.
    model.placement.RotationZ =
        static_cast<float>((node->getRotation().Y - 180.0f) * static_cast<float>(kHousePi) / 180.0f);
    const irr::core::vector3df size = GetNodeSize(*node);
    model.placement.SizeX = size.X;
    model.placement.SizeY = size.Y;
    model.placement.SizeZ = size.Z;
}

}  // namespace

void BuildSceneFromHouseModel(SceneBuild& build, HouseModel& house, quvavr::NodeRegistry& nodes)
{
    for (HouseFloor& floor : house.floors)
        BuildHouseFloor(build, floor, nodes);
    for (HouseWall& wall : house.walls)
        BuildHouseWall(build, wall, nodes);
    // The list pointer is used without a test, so only class names that Openings has a list for
    // may stand here.
    for (const char* className : {"door", "window", "balcony"})
        for (HouseOpeningItem& item : *house.Openings(className))
            BuildHouseOpening(build, item, nodes);
    for (HouseModelItem& model : house.models) {
        const Vec3d at{model.placement.PositionX, model.placement.PositionY, 0.0};
        irr::scene::ISceneNode* node = AddHouseModel(build, "\\product\\models\\", model.pid3D, model.placement, at);
        if (!node)
            continue;
        ApplyData3D(build, node, model.data3D);
        model.node = nodes.HandleOf(node);
    }
}

void StoreHouseRecordMaterials(HouseModel& house, const SceneDocument& document, quvavr::NodeRegistry& nodes)
{
    // A floor or wall face whose node is gone keeps its last text, unlike the openings and models
    // below, whose text is cleared.
    for (HouseFloor& floor : house.floors)
        if (irr::scene::ISceneNode* node = ListedNode(document, nodes, floor.node))
            StoreNodeSummary(floor.data3D, node);
    for (HouseWall& wall : house.walls)
        for (HouseWallLine& line : wall.lines)
            if (irr::scene::ISceneNode* node = ListedNode(document, nodes, line.node))
                StoreNodeSummary(line.data3D, node);
    for (const char* className : {"door", "window", "balcony"}) {
        for (HouseOpeningItem& item : *house.Openings(className)) {
            // No handle means the object was never built, for example because its model did not
            // load, and its text must be kept. Only a handle whose node is no longer listed counts
            // as a deletion.
            if (!item.node)
                continue;
            if (irr::scene::ISceneNode* node = ListedNode(document, nodes, item.node))
                StoreNodeSummary(item.data3D, node);
            else
                item.data3D.clear();  // deleted in 3D
        }
    }
    for (HouseModelItem& model : house.models) {
        if (!model.node)
            continue;
        if (irr::scene::ISceneNode* node = ListedNode(document, nodes, model.node))
            StoreModelFromNode(model, node);
        else
            model.data3D.clear();
    }
    // This runs after the known models are refreshed, so what remains are nodes that came into the
    // scene without a record.
    for (irr::scene::ISceneNode* node : document.nodeList) {
        if (!node || quvavr::GetNodeKind(node) != NodeKindModel || std::string_view(node->getName()).empty())
            continue;
        const NodeHandle handle = nodes.HandleOf(node);
        if (FindHouseObjectByNode(house, "model", handle) >= 0)
            continue;
        HouseModelItem model;
        model.placement.Id = NodeHandleText(handle);
        model.node = handle;
        // Product and name are set here as well because StoreModelFromNode writes them only when
        // there is a parts number; a node that has just a name would otherwise lose it.
        const std::string info = quvavr::GetNodeText(node, "Info");
        model.pid3D = GetRecordValue(protocol::keys::PartsNumber, info);
        model.placement.ObjectName = GetRecordValue(protocol::keys::PartsName, info);
        StoreModelFromNode(model, node);
        // The list may grow here because the loop walks the document's nodes, not house.models.
        // The new record holds the handle, so a later call finds it and adds no second one.
        house.models.push_back(std::move(model));
    }
}

}  // namespace lib3d
