// The scene controller: the counts by which a frame chooses its visibility test, the nodes in
// front of the active camera, and the nodes a coarse grid of rays sees in very large scenes.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/session/LinePicks.h"
#include "lib3d/session/FloorSearch.h"
#include "lib3d/frame/viewer/FrameCensus.h"
#include "lib3d/frame/viewer/FrameNodes.h"
#include "lib3d/frame/NodePrefetch.h"
#include "lib3d/frame/NodeSight.h"
#include "lib3d/frame/StructurePickGrid.h"
#include "lib3d/frame/ViewFrustumCull.h"
#include "lib3d/scene/NodePicks.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <IMeshManipulator.h>
#include <ISceneCollisionManager.h>
#include <ICameraSceneNode.h>
#include <ISceneManager.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>

namespace lib3d {

namespace {

NodeArray CollectNodesInView(const CSceneController& c, const irr::scene::SViewFrustum* view);

}  // namespace

namespace {

// A scene too large for the view test: more walls than these (and RayGridPolygonCount).
constexpr irr::u32 RayGridWallCount = 50;

using irr::core::vector3df;

// Closed intervals on all three axes.
bool Overlap(const irr::core::aabbox3df& a, const irr::core::aabbox3df& b)
{
    return a.MinEdge.X <= b.MaxEdge.X && b.MinEdge.X <= a.MaxEdge.X && a.MinEdge.Y <= b.MaxEdge.Y
           && b.MinEdge.Y <= a.MaxEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z && b.MinEdge.Z <= a.MaxEdge.Z;
}

}  // namespace

bool InFront(const irr::core::aabbox3df& box, const vector3df& eye, const vector3df& view)
{
    // The corner farthest along the normal.
    const vector3df corner(view.X >= 0 ? box.MaxEdge.X : box.MinEdge.X, view.Y >= 0 ? box.MaxEdge.Y : box.MinEdge.Y,
                           view.Z >= 0 ? box.MaxEdge.Z : box.MinEdge.Z);
    return view.dotProduct(corner) - view.dotProduct(eye) > 0.0f;
}

bool IsFlatSingleMaterialNode(const irr::scene::ISceneNode& node)
{
    const vector3df extent = node.getBoundingBox().getExtent();
    return node.getMaterialCount() <= 1 && extent.X * extent.Y * extent.Z == 0.0f;
}

bool FacesEye(irr::scene::ISceneNode* node, const vector3df& eye)
{
    const irr::core::plane3df face = GetFacePlane(node, 0);
    return face.Normal.dotProduct(eye) + face.D >= -0.0001f;
}

// The list rarely holds a node twice, and sorting a copy finds out for less than a set of every
// node would.
void KeepFirstOfEach(NodeArray& nodes)
{
    NodeArray sorted(nodes);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
        return;
    std::unordered_set<const irr::scene::ISceneNode*> kept;
    std::erase_if(nodes, [&kept](const irr::scene::ISceneNode* node) { return !kept.insert(node).second; });
}

NodeSight::NodeSight(const CSceneController& controller, const irr::scene::ICameraSceneNode& camera,
                     const irr::scene::SViewFrustum* volume)
    : controller_(controller), eye_(camera.getAbsolutePosition()), view_(camera.getTarget() - eye_), volume_(volume)
{
}

bool NodeSight::Seen(irr::scene::ISceneNode* node) const
{
    // A lamp lights the room wherever it hangs.
    if (!FindLightOfNode(controller_.session.document.lights, node)) {
        node->updateAbsolutePosition();
        const irr::core::aabbox3df box = WorldBox(*node);
        if (!InFront(box, eye_, view_) || (volume_ && !ReachesIntoView(*volume_, box)))
            return false;
        // The face before the list: the look-up in a big flat's list costs more.
        if (IsFlatSingleMaterialNode(*node) && !FacesEye(node, eye_) && controller_.session.document.structureList.contains(node))
            return false;
    }
    // Asked last: it reads every material of the node, which costs a big flat more than its box.
    return !controller_.session.IsNodeHidden(node);
}

void SortingSight::Sort(irr::scene::ISceneNode* node)
{
    (test_.Seen(node) ? seen_ : unseen_).push_back(node);
}

void SortingSight::HideUnseen() const
{
    // Each node fetched some turns ahead: its first line (the type) and its last (the visibility),
    // which the engine's walk over the scene reads next.
    const bool fetchAhead = unseen_.size() >= FetchAheadFrom;
    for (std::size_t i = 0; i < unseen_.size(); ++i) {
        if (fetchAhead && i + NodeFetchAhead < unseen_.size()) {
            const char* bytes = reinterpret_cast<const char*>(unseen_[i + NodeFetchAhead]);
            __builtin_prefetch(bytes, 1);
            __builtin_prefetch(bytes + sizeof(irr::scene::ISceneNode) - 1, 1);
        }
        unseen_[i]->setVisible(false);
    }
}

NodeArray SortingSight::TakeSeen()
{
    KeepFirstOfEach(seen_);
    return std::move(seen_);
}

namespace {

NodeArray CollectNodesInView(const CSceneController& c, const irr::scene::SViewFrustum* volume)
{
    NodeArray visible;
    const irr::scene::ICameraSceneNode* camera = c.session.engine ? c.session.engine->Scene().getActiveCamera() : nullptr;
    if (!camera)
        return visible;
    const NodeSight sight(c, *camera, volume);
    std::copy_if(c.session.document.nodeList.begin(), c.session.document.nodeList.end(), std::back_inserter(visible),
                 [&sight](irr::scene::ISceneNode* node) { return sight.Seen(node); });
    KeepFirstOfEach(visible);
    return visible;
}

// The room pieces a visibility ray may pick: those in front of the eye, a piece of many
// triangles only when the eye is in front of its face. `among`: the nodes that may be such a
// piece, in no order (every piece of the structure list without).
StructurePickGrid PickableStructure(const CSceneController& c, const vector3df& eye, const vector3df& view,
                                    const NodeArray* among)
{
    const irr::scene::IMeshManipulator& manipulator = *c.session.engine->Scene().getMeshManipulator();
    const IndexedNodeList& structure = c.session.document.structureList;
    NodeArray candidates;
    if (among) {
        // In the structure list's order, which decides between equally near hits.
        std::unordered_set<const irr::scene::ISceneNode*> wanted;
        for (irr::scene::ISceneNode* node : *among) {
            if (structure.contains(node))
                wanted.insert(node);
        }
        for (irr::scene::ISceneNode* node : structure) {
            if (wanted.erase(node) > 0)
                candidates.push_back(node);
        }
    }
    std::vector<StructurePickGrid::Piece> pieces;
    for (irr::scene::ISceneNode* node : among ? candidates : structure.Nodes()) {
        const irr::core::aabbox3df box = WorldBox(*node);
        if (!InFront(box, eye, view))
            continue;
        irr::scene::IMesh* mesh = NodeMesh(node);
        const irr::u32 polygons = mesh ? static_cast<irr::u32>(manipulator.getPolyCount(mesh)) : 0;
        if (polygons <= TriangleCountLimit)
            pieces.push_back({node, box, false});
        else if (InFrontOfPlane(GetFacePlane(node, 0), eye))
            pieces.push_back({node, box, true});
    }
    return StructurePickGrid(c.session.document, std::move(pieces));
}

}  // namespace

NodeArray CSceneController::CollectNodesByRayGrid(int step, const FloorSearch& floors) const
{
    return CollectNodesByRayGrid(step, floors, nullptr, nullptr);
}

NodeArray CSceneController::CollectNodesByRayGrid(int step, const FloorSearch& floors, const FrameNodes* index,
                                                 const NodeArray* outsideIndex) const
{
    irr::scene::ICameraSceneNode* camera = engine ? engine->Scene().getActiveCamera() : nullptr;
    // A step below 1 would never leave its row.
    if (step <= 0 || !camera)
        return {};
    NodeArray nodes;
    std::unordered_set<const irr::scene::ISceneNode*> taken;
    const auto take = [&](irr::scene::ISceneNode* node) {
        if (node && taken.insert(node).second)
            nodes.push_back(node);
    };
    const vector3df eye = camera->getAbsolutePosition();
    const vector3df view = camera->getTarget() - eye;
    // Through the frame's index: the rays can only meet what reaches into the view, and the
    // nodes near those they meet are the index's overlapping their reach and the others.
    std::optional<NodeArray> targets;
    if (index) {
        targets = index->RayTargets(eye, view, CurrentViewFrustum(*camera));
        targets->insert(targets->end(), outsideIndex->begin(), outsideIndex->end());
    }
    const StructurePickGrid pickable = PickableStructure(*this, eye, view, targets ? &*targets : nullptr);
    irr::scene::ISceneCollisionManager& collisions = *engine->Scene().getSceneCollisionManager();
    for (int y = viewPort.UpperLeftCorner.Y; y < viewPort.LowerRightCorner.Y; y += step) {
        // Odd rows start half a step to the right.
        const int offset = static_cast<int>(std::fmod(static_cast<double>(y), 2.0) * step * 0.5);
        for (int x = viewPort.UpperLeftCorner.X + offset; x < viewPort.LowerRightCorner.X; x += step)
            take(pickable.Pick(collisions.getRayFromScreenCoordinates({x, y}, camera)));
    }
    if (nodes.empty())
        return {};

    // The index's floors under a point, or all of them.
    const auto floorUnder = [&](const vector3df& point) {
        if (!index)
            return floors.Under(point);
        const NodeArray candidates = index->FloorsUnder(session, std::span(&point, 1));
        std::vector<irr::core::aabbox3df> boxes;
        for (const irr::scene::ISceneNode* floor : candidates)
            boxes.push_back(FloorSearch::SearchBox(*floor));
        return FloorSearch(session, candidates, boxes, floors.KindCount()).Under(point);
    };
    irr::scene::ISceneNode* cameraFloor = floorUnder(eye);
    take(cameraFloor);
    irr::core::aabbox3df reach(-1, -1, -1, 1, 1, 1);
    for (const irr::scene::ISceneNode* node : nodes)
        reach.addInternalBox(WorldBox(*node));
    const IndexedNodeList& structure = session.document.structureList;
    const auto overCameraFloor = [&](const irr::scene::ISceneNode& node) {
        return cameraFloor && floorUnder(NodeBoxCentre(node)) == cameraFloor;
    };
    NodeArray near;
    if (index) {
        near = index->Overlapping(reach);
        near.insert(near.end(), outsideIndex->begin(), outsideIndex->end());
        index->SortByListPosition(near);
    }
    for (irr::scene::ISceneNode* node : index ? near : session.document.nodeList) {
        if (taken.contains(node))
            continue;
        node->updateAbsolutePosition();
        const irr::core::aabbox3df box = WorldBox(*node);
        if (!Overlap(box, reach))
            continue;
        // A lamp of the camera's own room lights it wherever the lamp hangs.
        if (!(FindLightOfNode(session.document.lights, node) && overCameraFloor(*node))) {
            if (!InFront(box, eye, view))
                continue;
            if (IsFlatSingleMaterialNode(*node) && structure.contains(node) && !FacesEye(node, eye))
                continue;
        }
        take(node);
    }
    std::erase_if(nodes, [this](const irr::scene::ISceneNode* node) { return session.IsNodeHidden(node); });

    NodeArray pieces;
    NodeArray others;
    for (irr::scene::ISceneNode* node : nodes)
        (structure.contains(node) ? pieces : others).push_back(node);
    // A model is hidden behind the room when no line of sight to its centre or its box's corners
    // is free.
    std::erase_if(others, [&](irr::scene::ISceneNode* node) {
        if (quvavr::GetNodeKind(node) != NodeKindModel || node->getID() == -1)
            return false;
        const irr::core::aabbox3df box = WorldBox(*node);
        for (const vector3df& seen : {box.getCenter(), box.MinEdge, box.MaxEdge}) {
            if (!FindLineBlocker(session, pieces, irr::core::line3df(eye, seen)))
                return false;
        }
        return true;
    });
    pieces.insert(pieces.end(), others.begin(), others.end());
    if (session.options.sameRoomOnly && cameraFloor) {
        std::erase_if(pieces, [&](const irr::scene::ISceneNode* node) {
            return quvavr::GetNodeKind(node) == NodeKindModel && !overCameraFloor(*node);
        });
    }
    return pieces;
}

NodeArray CSceneController::CollectSeenNodes() const
{
    const FrameCensus census(*this, true, false);
    return CollectSeenNodes(census, FloorSearch(session, census.floorCandidates, census.floorBoxes, census.floors), nullptr);
}

NodeArray CSceneController::CollectSeenNodes(const FrameCensus& census, const FloorSearch& floors,
                                             const irr::scene::SViewFrustum* view) const
{
    if (SeesByRayGrid(census))
        return CollectNodesByRayGrid(session.settings.rayGridDivisor > 0 ? viewPort.getWidth() / session.settings.rayGridDivisor : 0, floors);
    return CollectNodesInView(*this, view);
}

NodeArray CSceneController::CollectNodesByRayGrid(const FloorSearch& floors, const FrameNodes& index,
                                                 const NodeArray& others) const
{
    return CollectNodesByRayGrid(session.settings.rayGridDivisor > 0 ? viewPort.getWidth() / session.settings.rayGridDivisor : 0,
                                 floors, &index, &others);
}

bool CSceneController::SeesByRayGrid(const FrameCensus& census) const
{
    const irr::scene::ICameraSceneNode* active = engine ? engine->Scene().getActiveCamera() : nullptr;
    const bool tooLarge = static_cast<irr::u32>(census.walls) > RayGridWallCount && census.polygons > RayGridPolygonCount;
    return active && active == session.document.mainCamera && tooLarge;
}

}  // namespace lib3d
