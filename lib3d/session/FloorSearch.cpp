/*
 * Finds the nearest floor straight below a point. Floors are gathered once, either by walking the
 * session's node list or from candidates and boxes collected earlier, and each is kept with a
 * padded world box. A search first drops floors by box, then tests the rest triangle by triangle
 * or, for heavy meshes, against the face plane. The boxes are not updated afterwards, so a floor
 * that moves calls for a new search object.
 */
#include "lib3d/session/FloorSearch.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/session/SceneSession.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <IMeshManipulator.h>
#include <ISceneManager.h>

#include <string_view>

namespace lib3d {

namespace {

using irr::core::vector3df;

// Above it a floor is tested against its face plane instead of triangle by triangle.
constexpr irr::u32 FloorTriangleLimit = 6000;
// How far below a point its floor may lie.
constexpr float FloorSearchDepth = 10.0f;
// Room around a floor's box for the rounding of the hit tests.
constexpr float FloorBoxMargin = 0.01f;

}  // namespace

FloorSearch::FloorSearch(const SceneSession& session)
{
    for (irr::scene::ISceneNode* node : session.document.nodeList) {
        const int kind = quvavr::GetNodeKind(node);
        // Counts by kind alone, so floors accepted for their name are searched but not counted.
        kindCount_ += kind == NodeKindFloor ? 1 : 0;
        if (IsCandidate(session, node, kind))
            Add(session, node);
    }
}

FloorSearch::FloorSearch(const SceneSession& session, const std::vector<irr::scene::ISceneNode*>& candidates,
                         const std::vector<irr::core::aabbox3df>& boxes, int kindCount)
    : kindCount_(kindCount)
{
    // Without an engine there is no manipulator, so the floor list stays empty and Under returns
    // null without asking for a triangle count. The kind count is still kept.
    if (!session.engine)
        return;
    manipulator_ = session.engine->Scene().getMeshManipulator();
    floors_.reserve(candidates.size());
    // The shorter list sets the end: a candidate without a box is left out.
    for (std::size_t i = 0; i < candidates.size() && i < boxes.size(); ++i)
        floors_.push_back({candidates[i], boxes[i]});
}

irr::core::aabbox3df FloorSearch::SearchBox(const irr::scene::ISceneNode& node)
{
    irr::core::aabbox3df box = node.getBoundingBox();
    node.getAbsoluteTransformation().transformBoxEx(box);
    // A box 20 units wide grows by 20 x 0.0001 + 0.01 = 0.012 on each side. The fixed part gives
    // even a perfectly flat floor some height.
    const vector3df margin = box.getExtent() * 0.0001f + vector3df(FloorBoxMargin, FloorBoxMargin, FloorBoxMargin);
    box.MinEdge -= margin;
    box.MaxEdge += margin;
    return box;
}

bool FloorSearch::IsCandidate(const SceneSession& session, irr::scene::ISceneNode* node, int kind)
{
    return kind == NodeKindFloor
           || (session.document.sceneMode == 3 && std::string_view(node->getName()).starts_with("地面"));
}

void FloorSearch::Add(const SceneSession& session, irr::scene::ISceneNode* node)
{
    if (!session.engine)
        return;
    // Set along with the first entry, because ByTriangles uses it for every floor in the list.
    manipulator_ = session.engine->Scene().getMeshManipulator();
    floors_.push_back({node, SearchBox(*node)});
}

bool FloorSearch::ByTriangles(irr::scene::ISceneNode* node) const
{
    irr::scene::IMesh* mesh = NodeMesh(node);
    // A mesh of exactly 6000 triangles is still tested one by one, and one of 6001 goes to the
    // face plane. A node without a mesh also gives false, before the count is asked for.
    return mesh && static_cast<irr::u32>(manipulator_->getPolyCount(mesh)) <= FloorTriangleLimit;
}

irr::scene::ISceneNode* FloorSearch::Under(const vector3df& point) const
{
    const irr::core::line3df segment(point, point - vector3df(0, FloorSearchDepth, 0));
    irr::scene::ISceneNode* floor = nullptr;
    // Negative means nothing found yet, so the first real hit is taken whatever its distance.
    float best = -1.0f;
    for (const Floor& candidate : floors_) {
        const irr::core::aabbox3df& box = candidate.box;
        // The segment runs straight down: a floor off its column or below its end is not met.
        if (point.X < box.MinEdge.X || point.X > box.MaxEdge.X || point.Z < box.MinEdge.Z || point.Z > box.MaxEdge.Z
            || box.MinEdge.Y > point.Y || box.MaxEdge.Y < segment.end.Y)
            continue;
        // Counted only after the box test, so floors ruled out cheaply do not show in Tested().
        ++tested_;
        const float hit = ByTriangles(candidate.node) ? TriangleHitOnMesh(segment, *candidate.node)
                                                : PlaneHitOnFloor(segment, *candidate.node);
        // A hit at distance 0 or less is not taken. Of two floors at the same distance, the
        // earlier in the list stays.
        if (hit > 0.0f && (best < 0.0f || hit < best)) {
            best = hit;
            floor = candidate.node;
        }
    }
    return floor;
}

}  // namespace lib3d
