// Triangle, structure and face-plane hits of the picks.
#include "lib3d/scene/NodePicks.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <triangle3d.h>

#include <cmath>
#include <span>
#include <vector>

namespace lib3d {

namespace {

// Both values are squared distances, with -1 for none. With best at -1 a candidate of 4 wins,
// after which 9 loses and 1 wins. A candidate of 0 is refused, so a hit exactly at the start does
// not count, and an equal one leaves the earlier hit in place.
bool NearerHit(float candidate, float best)
{
    return candidate > 0.0f && (best < 0.0f || candidate < best);
}

irr::core::vector3df UnitNormal(const irr::core::triangle3df& triangle)
{
    irr::core::vector3df normal = triangle.getNormal();
    // A triangle without area has a zero normal, which cannot be scaled to length 1. It is
    // returned as zero, so its dot product with any direction is 0.
    if (normal.getLengthSQ() > 0.0f)
        normal.normalize();
    return normal;
}

// Front-facing for `direction` and met by the infinite line through `start` along it.
bool LineMeetsTriangle(const irr::core::triangle3df& triangle, const irr::core::vector3df& start,
                       const irr::core::vector3df& direction, irr::core::vector3df& hit)
{
    // A normal that points the same way as the direction means the face is seen from behind. An
    // edge-on face gives 0 and goes on to the intersection test.
    if (UnitNormal(triangle).dotProduct(direction) > 0.0f)
        return false;
    // The line has no ends here, so the hit can lie past the segment's end. Callers rank hits by
    // their squared distance from the start alone.
    return triangle.getIntersectionWithLine(start, direction, hit);
}

// Brings the segment into the node's space and accepts it when it starts inside the box or the box
// centre is not behind the start. With the centre at the origin, a segment from z -5 to 5 gives 5
// * 10 = 50 and passes. One from z 5 to 10 gives -5 * 5 = -25 and passes only if it starts inside.
bool LocallyAhead(const irr::core::line3df& segment, irr::scene::ISceneNode& node)
{
    irr::core::matrix4 toLocal;
    if (!node.getAbsoluteTransformation().getInverse(toLocal))
        toLocal.makeIdentity();
    irr::core::vector3df start = segment.start;
    irr::core::vector3df end = segment.end;
    toLocal.transformVect(start);
    toLocal.transformVect(end);
    const irr::core::aabbox3df& box = node.getBoundingBox();
    const bool inside = start.X > box.MinEdge.X && start.X < box.MaxEdge.X && start.Y > box.MinEdge.Y
                        && start.Y < box.MaxEdge.Y && start.Z > box.MinEdge.Z && start.Z < box.MaxEdge.Z;
    return inside || (box.getCenter() - start).dotProduct(end - start) >= 0.0f;
}

}  // namespace

bool SegmentMeetsBox(const irr::core::line3df& segment, const irr::core::aabbox3df& box)
{
    irr::core::vector3df direction = segment.getVector();
    const float length = direction.getLength();
    // A segment without length has no direction to divide out, so it is tested as a single point.
    if (length == 0.0f)
        return box.isPointInside(segment.start);
    direction /= length;
    // The engine call wants the middle, a unit direction and half the length. A segment from x 0
    // to 10 becomes middle 5, direction 1 and half length 5.
    return box.intersectsWithLine(segment.getMiddle(), direction, length * 0.5f);
}

bool InFrontOfPlane(const irr::core::plane3df& plane, const irr::core::vector3df& point)
{
    // The plane equation gives 0 for a point on the plane, and the margin keeps rounding from
    // putting such a point in front.
    return plane.Normal.dotProduct(point) + plane.D > 0.0001f;
}

// One of two cheap gates runs first, chosen by the node's kind, and then every triangle of every
// mesh buffer is tried in world space. The output pointers may be null, and what they point to
// stays untouched when the result is -1.
float TriangleHitOnNode(const irr::core::line3df& segment, irr::scene::ISceneNode& node, irr::u32* buffer,
                        irr::core::vector3df* point, irr::core::vector3df* normal)
{
    const int kind = quvavr::GetNodeKind(&node);
    if (kind == NodeKindCabinetBoard || kind == NodeKindCabinetBar) {
        if (!LocallyAhead(segment, node))
            return -1.0f;
    } else if (!SegmentMeetsBox(segment, WorldBox(node))) {
        // The factors turn degrees into radians. At 45, 135, 225 and 315 degrees the tangent is 1
        // or -1, so the node passes although its box was missed. At 44 degrees the tangent is
        // about 0.966, which is 0.034 off, and the node is dropped.
        const double angle = node.getRotation().Y * 3.14159 * 0.0055555557;
        if (std::fabs(std::fabs(std::tan(angle)) - 1.0) > 0.001)
            return -1.0f;
    }
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh)
        return -1.0f;
    irr::core::vector3df direction = segment.getVector();
    if (direction.getLengthSQ() > 0.0f)
        direction.normalize();
    // The flip swaps the corner order below for both sorts of node, while negating X is decided
    // separately. Tying the swap to mirrorPositions would turn the faces of flipped mesh nodes
    // inwards.
    const bool mirrored = quvavr::GetNodeFlip(&node) != 0;
    // Our mesh nodes carry the mirror in their transformation already; other nodes get it here.
    const bool mirrorPositions = mirrored && !quvavr::AsMeshNode(&node);
    const irr::core::matrix4& toWorld = node.getAbsoluteTransformation();
    float best = -1.0f;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer& meshBuffer = *mesh->getMeshBuffer(b);
        // Adding 2 to the index, instead of taking 2 from the unsigned count, avoids a wrap when
        // the count is below 2. With 7 indices the loop runs for 0 and 3 and leaves out the odd
        // one.
        for (irr::u32 i = 0; i + 2 < meshBuffer.getIndexCount(); i += 3) {
            irr::core::vector3df corners[3];
            for (irr::u32 k = 0; k < 3; ++k) {
                // The mirror belongs to the mesh's own space, so X is negated before the world
                // transform is applied.
                corners[k] = GetVertexPosition(meshBuffer, IndexAt(meshBuffer, i + k));
                if (mirrorPositions)
                    corners[k].X = -corners[k].X;
                toWorld.transformVect(corners[k]);
            }
            // Mirroring turns the winding over; the reversed order keeps the faces facing out.
            const irr::core::triangle3df triangle = mirrored ? irr::core::triangle3df(corners[0], corners[2], corners[1])
                                                             : irr::core::triangle3df(corners[0], corners[1], corners[2]);
            irr::core::vector3df hit;
            if (!LineMeetsTriangle(triangle, segment.start, direction, hit))
                continue;
            const float candidate = hit.getDistanceFromSQ(segment.start);
            if (!NearerHit(candidate, best))
                continue;
            // The outputs change together with best, so buffer, point and normal describe the same
            // triangle.
            best = candidate;
            if (buffer)
                *buffer = b;
            if (point)
                *point = hit;
            if (normal)
                *normal = UnitNormal(triangle);
        }
    }
    return best;
}

float TriangleHitOnStructure(const SceneDocument& document, const irr::core::line3df& segment,
                             irr::scene::ISceneNode& node, irr::core::vector3df* point)
{
    if (!SegmentMeetsBox(segment, WorldBox(node)))
        return -1.0f;
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh || mesh->getMeshBufferCount() == 0)
        return -1.0f;
    const irr::scene::IMeshBuffer& meshBuffer = *mesh->getMeshBuffer(0);
    // Declared outside the branches because the span may view it until the triangle loop ends.
    std::vector<std::uint32_t> ownIndices;
    std::span<const std::uint32_t> indices;
    const WallGeometryRecordList& walls = document.wallRecordList;
    const SurfaceGeometryRecordList& surfaces = document.surfaceRecordList;
    // A node that is not a wall, or a wall without a record, gets -1 here and is looked up among
    // the surfaces next. If that fails too, the mesh's own indices are used.
    const int wall = quvavr::GetNodeKind(&node) == NodeKindWall ? walls.IndexOfWallRecord(&node) : -1;
    const int surface = wall < 0 ? surfaces.IndexOfSurfaceRecord(&node) : -1;
    if (wall >= 0) {
        // The span views the record's own list without copying it, so the document's records must
        // not change during the loop.
        indices = walls[static_cast<std::size_t>(wall)].buffer.indices;
    } else if (surface >= 0) {
        indices = surfaces[static_cast<std::size_t>(surface)].buffer.indices;
    } else {
        for (irr::u32 i = 0; i < meshBuffer.getIndexCount(); ++i)
            ownIndices.push_back(IndexAt(meshBuffer, i));
        indices = ownIndices;
    }
    const irr::core::vector3df direction = segment.getVector();
    const irr::core::matrix4& toWorld = node.getAbsoluteTransformation();
    float best = -1.0f;
    // Whole triangles only: a trailing part of a triangle names no face.
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        irr::core::vector3df corners[3];
        for (std::size_t k = 0; k < 3; ++k) {
            corners[k] = GetVertexPosition(meshBuffer, indices[t * 3 + k]);
            toWorld.transformVect(corners[k]);
        }
        const irr::core::triangle3df triangle(corners[0], corners[1], corners[2]);
        irr::core::vector3df hit;
        if (!LineMeetsTriangle(triangle, segment.start, direction, hit))
            continue;
        const float candidate = hit.getDistanceFromSQ(segment.start);
        if (NearerHit(candidate, best)) {
            best = candidate;
            if (point)
                *point = hit;
        }
    }
    return best;
}

float PlaneHitOnNode(const irr::core::line3df& segment, irr::scene::ISceneNode& node, irr::core::vector3df* point)
{
    if (quvavr::GetNodeKind(&node) == NodeKindFloor)
        return PlaneHitOnFloor(segment, node, point);
    irr::core::vector3df a = node.getBoundingBox().MinEdge;
    irr::core::vector3df b = node.getBoundingBox().MaxEdge;
    // A flat face can have a box with no depth along z. A depth of 0 to 0 becomes -0.001 to 0.001
    // before the corners are transformed.
    a.Z -= 0.001f;
    b.Z += 0.001f;
    node.getAbsoluteTransformation().transformVect(a);
    node.getAbsoluteTransformation().transformVect(b);
    // Turning the node can swap which corner is the smaller one, so the box is built afresh from
    // both points instead of using them as its edges.
    irr::core::aabbox3df widened(a);
    widened.addInternalPoint(b);
    if (!SegmentMeetsBox(segment, widened))
        return -1.0f;
    const irr::core::plane3df plane = GetFacePlane(&node, 0);
    const irr::core::vector3df v = segment.getVector();
    const float along = plane.Normal.dotProduct(v);
    // A line parallel to the face has no single crossing point, and the division below would be by
    // zero.
    if (along == 0.0f)
        return -1.0f;
    // Solves the plane equation for start + v * t. With normal (0, 0, 1), D -5, a start at z 0 and
    // v.Z 10, t is 5 / 10 = 0.5, halfway along.
    const float t = -(plane.Normal.dotProduct(segment.start) + plane.D) / along;
    const irr::core::vector3df hit = segment.start + v * t;
    const float h = (widened.MaxEdge.Y - widened.MinEdge.Y) + 0.001f;
    // Being closer than h to both the bottom and the top means lying between them, give or take
    // 0.001. For a box from 0 to 28, h is 28.001, so a hit at 28.0005 passes and one at 28.002
    // fails. The negated form also turns away a height that is not a number.
    if (!(std::fabs(hit.Y - widened.MinEdge.Y) < h && std::fabs(hit.Y - widened.MaxEdge.Y) < h))
        return -1.0f;
    if (point)
        *point = hit;
    return hit.getDistanceFromSQ(segment.start);
}

}  // namespace lib3d
