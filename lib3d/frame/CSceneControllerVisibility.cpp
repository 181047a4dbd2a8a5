// The scene controller: the counts by which a frame chooses its visibility test, the floor under
// a point, and the nodes in front of the active camera.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/commands/MeshBufferAccess.h"
#include "lib3d/frame/HitTests.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <IMeshManipulator.h>
#include <ISceneManager.h>

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace lib3d {

namespace {

using irr::core::vector3df;

// Above it a floor is tested against its face plane instead of triangle by triangle.
constexpr irr::u32 TrianglePickLimit = 6000;
// How far below a point its floor may lie.
constexpr float FloorSearchDepth = 10.0f;

int CountKind(const std::vector<irr::scene::ISceneNode*>& nodes, int kind)
{
    return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [kind](const irr::scene::ISceneNode* node) {
        return quvavr::GetNodeKind(node) == kind;
    }));
}

// `IsFlatSingleMaterialNode`: at most one material and a box without volume.
bool IsFlatSingleMaterialNode(const irr::scene::ISceneNode& node)
{
    const irr::core::vector3df extent = node.getBoundingBox().getExtent();
    return node.getMaterialCount() <= 1 && extent.X * extent.Y * extent.Z == 0.0f;
}

// Some part of the box lies in front of the plane through `eye` with the normal `view`: the
// corner farthest along the normal does.
bool InFront(const irr::core::aabbox3df& box, const vector3df& eye, const vector3df& view)
{
    const vector3df corner(view.X >= 0 ? box.MaxEdge.X : box.MinEdge.X, view.Y >= 0 ? box.MaxEdge.Y : box.MinEdge.Y,
                           view.Z >= 0 ? box.MaxEdge.Z : box.MinEdge.Z);
    return view.dotProduct(corner) - view.dotProduct(eye) > 0.0f;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

irr::u32 CSceneController::TotalPolygonCount() const
{
    if (!engine)
        return 0;
    const irr::scene::IMeshManipulator& manipulator = *engine->Scene().getMeshManipulator();
    irr::u32 total = 0;
    for (irr::scene::ISceneNode* node : nodeList) {
        if (irr::scene::IMesh* mesh = NodeMesh(node))
            total += static_cast<irr::u32>(manipulator.getPolyCount(mesh));
    }
    return total;
}

int CSceneController::CountWallNodes() const
{
    return CountKind(nodeList, NodeKindWall);
}

int CSceneController::CountFloorNodes() const
{
    return CountKind(nodeList, NodeKindFloor);
}

irr::scene::ISceneNode* CSceneController::FindFloorUnderPoint(const vector3df& point) const
{
    if (!engine)
        return nullptr;
    const irr::core::line3df segment(point, point - vector3df(0, FloorSearchDepth, 0));
    const irr::scene::IMeshManipulator& manipulator = *engine->Scene().getMeshManipulator();
    irr::scene::ISceneNode* floor = nullptr;
    float best = -1.0f;
    for (irr::scene::ISceneNode* node : nodeList) {
        const bool candidate =
            quvavr::GetNodeKind(node) == NodeKindFloor || (sceneMode == 3 && StartsWith(node->getName(), "地面"));
        if (!candidate)
            continue;
        irr::scene::IMesh* mesh = NodeMesh(node);
        const bool byTriangles = mesh && static_cast<irr::u32>(manipulator.getPolyCount(mesh)) <= TrianglePickLimit;
        const float hit = byTriangles ? TriangleHitOnMesh(segment, *node) : PlaneHitOnFloor(segment, *node);
        if (hit > 0.0f && (best < 0.0f || hit < best)) {
            best = hit;
            floor = node;
        }
    }
    return floor;
}

NodeArray CSceneController::CollectNodesInView() const
{
    NodeArray visible;
    const irr::scene::ICameraSceneNode* camera = engine ? engine->Scene().getActiveCamera() : nullptr;
    if (!camera)
        return visible;
    const vector3df eye = camera->getAbsolutePosition();
    const vector3df view = camera->getTarget() - eye;
    const std::unordered_set<const irr::scene::ISceneNode*> structure(structureList.begin(), structureList.end());
    std::unordered_set<const irr::scene::ISceneNode*> taken;
    for (irr::scene::ISceneNode* node : nodeList) {
        if (taken.contains(node) || IsNodeHidden(node))
            continue;
        // A lamp lights the room wherever it hangs.
        if (!FindLightOfNode(lights, node)) {
            node->updateAbsolutePosition();
            if (!InFront(WorldBox(*node), eye, view))
                continue;
            if (IsFlatSingleMaterialNode(*node) && structure.contains(node)) {
                const irr::core::plane3df face = GetFacePlane(node, 0);
                if (face.Normal.dotProduct(eye) + face.D < -0.0001f)
                    continue;
            }
        }
        taken.insert(node);
        visible.push_back(node);
    }
    return visible;
}

}  // namespace lib3d
