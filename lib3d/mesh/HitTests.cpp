// World boxes and the segment hits on floors.
#include "lib3d/mesh/HitTests.h"

#include "lib3d/mesh/MeshBufferAccess.h"

#include <IMeshSceneNode.h>
#include <triangle3d.h>

#include <cmath>

namespace lib3d {

namespace {

// Narrower than NodeMesh: only nodes of type ESNT_MESH pass. GetFacePlane relies on it, so an
// animated mesh node gets the zero plane even though TriangleHitOnMesh can test its triangles.
irr::scene::IMesh* MeshOf(irr::scene::ISceneNode* node)
{
    if (!node || node->getType() != irr::scene::ESNT_MESH)
        return nullptr;
    return static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
}

bool IsFiniteCorner(const irr::core::vector3df& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

// Both bounds are exclusive: a value on the edge is outside, and so is NaN.
bool Inside(float value, float low, float high)
{
    return value > low && value < high;
}

}  // namespace

irr::core::aabbox3df WorldBox(const irr::scene::ISceneNode& node)
{
    // Uses the absolute transformation the node last computed, so a node that was just moved needs
    // updateAbsolutePosition first.
    irr::core::vector3df a = node.getBoundingBox().MinEdge;
    irr::core::vector3df b = node.getBoundingBox().MaxEdge;
    node.getAbsoluteTransformation().transformVect(a);
    node.getAbsoluteTransformation().transformVect(b);
    // A turn can swap which corner is the smaller one, so the box starts as the point a and grows
    // to take in b. Turned half round about y, the corners (0, 0, 0) and (2, 1, 3) give a box from
    // (-2, 0, -3) to (0, 1, 0).
    irr::core::aabbox3df box(a);
    box.addInternalPoint(b);
    return box;
}

irr::core::vector3df NodeBoxCentre(const irr::scene::ISceneNode& node)
{
    return WorldBox(node).getCenter();
}

// Goes through every triangle of every buffer and keeps the nearest accepted hit. On a miss the
// caller's point is left as it was.
float TriangleHitOnMesh(const irr::core::line3df& segment, irr::scene::ISceneNode& node, irr::core::vector3df* point,
                        bool startCounts)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh)
        return -1.0f;
    const irr::core::vector3df direction = segment.getVector();
    const irr::core::matrix4& toWorld = node.getAbsoluteTransformation();
    // Squared distances are not negative, so -1 can stand for "no hit yet" in the loop and for "no
    // hit" in the result.
    float best = -1.0f;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        // Adding 2 to i, rather than taking 2 from the count, avoids unsigned wrap-around for an
        // empty list. An incomplete last triangle is skipped: 7 indices give the triangles at 0
        // and 3.
        for (irr::u32 i = 0; i + 2 < buffer.getIndexCount(); i += 3) {
            irr::core::triangle3df triangle;
            irr::core::vector3df* corners[] = {&triangle.pointA, &triangle.pointB, &triangle.pointC};
            for (irr::u32 k = 0; k < 3; ++k) {
                *corners[k] = GetVertexPosition(buffer, IndexAt(buffer, i + k));
                toWorld.transformVect(*corners[k]);
            }
            irr::core::vector3df normal = triangle.getNormal();
            if (normal.getLengthSQ() > 0.0f)
                normal.normalize();
            irr::core::vector3df hit;
            // A normal pointing along the segment means the triangle is seen from behind, so it is
            // passed over. The limited-line test also rejects crossings beyond either end of the
            // segment.
            if (normal.dotProduct(direction) > 0.0f || !triangle.getIntersectionWithLimitedLine(segment, hit))
                continue;
            const float distance = hit.getDistanceFromSQ(segment.start);
            // A hit at the start has distance 0 and needs startCounts. Of two equally near hits
            // the first one found stays, because the comparison is strict.
            if ((distance > 0.0f || (startCounts && distance == 0.0f)) && (best < 0.0f || distance < best)) {
                best = distance;
                if (point)
                    *point = hit;
            }
        }
    }
    return best;
}

// Unlike TriangleHitOnMesh this has no facing test, so the plane is hit from both sides. A hit at
// the very start returns 0, so callers must test for a negative result, not for 0.
float PlaneHitOnFloor(const irr::core::line3df& segment, irr::scene::ISceneNode& floor, irr::core::vector3df* point)
{
    irr::core::aabbox3df box = WorldBox(floor);
    // A flat floor has the same lowest and highest y, and nothing lies strictly between equal
    // bounds. With the floor at y = 0 the widened range is -0.001 to 0.001, and a hit at 0 passes.
    box.MinEdge.Y -= 0.001f;
    box.MaxEdge.Y += 0.001f;
    const irr::core::plane3df plane = GetFacePlane(&floor, 0);
    const irr::core::vector3df direction = segment.getVector();
    const float along = plane.Normal.dotProduct(direction);
    // Covers a segment parallel to the plane and also the zero plane GetFacePlane returns for a
    // node without a usable triangle; either would lead to a division by zero.
    if (along == 0.0f)
        return -1.0f;
    // t is the share of the segment covered at the crossing. For the plane y = 0 with normal (0,
    // 1, 0), a start at y = 4 and a direction of -8 in y, t = -4 / -8 = 0.5, halfway along.
    const float t = -(plane.Normal.dotProduct(segment.start) + plane.D) / along;
    if (t < 0.0f || t > 1.0f)
        return -1.0f;
    const irr::core::vector3df hit = segment.start + direction * t;
    if (!Inside(hit.X, box.MinEdge.X, box.MaxEdge.X) || !Inside(hit.Y, box.MinEdge.Y, box.MaxEdge.Y)
        || !Inside(hit.Z, box.MinEdge.Z, box.MaxEdge.Z))
        return -1.0f;
    if (point)
        *point = hit;
    return hit.getDistanceFromSQ(segment.start);
}

std::optional<irr::core::vector3df> FirstTrianglePoint(irr::scene::ISceneNode& node)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh || mesh->getMeshBufferCount() == 0)
        return std::nullopt;
    const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(0);
    if (buffer.getIndexCount() < 3)
        return std::nullopt;
    irr::core::vector3df corners[3];
    for (irr::u32 k = 0; k < 3; ++k) {
        corners[k] = GetVertexPosition(buffer, IndexAt(buffer, k));
        node.getAbsoluteTransformation().transformVect(corners[k]);
    }
    // The corners weigh 1/2, 1/4 and 1/4, which keeps the point off the edges of a proper
    // triangle: (0, 0, 0), (4, 0, 0) and (0, 0, 4) give (1, 0, 1).
    return (corners[0] + (corners[1] + corners[2]) / 2.0f) / 2.0f;
}

irr::core::plane3df GetFacePlane(irr::scene::ISceneNode* node, irr::u32 bufferIndex)
{
    irr::core::plane3df plane;
    // A default plane3df has a normal pointing up, so it is cleared here to let callers tell "no
    // plane" from a real one.
    plane.Normal.set(0, 0, 0);
    plane.D = 0;
    irr::scene::IMesh* mesh = MeshOf(node);
    if (!mesh || bufferIndex >= mesh->getMeshBufferCount())
        return plane;
    const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(bufferIndex);
    if (buffer.getIndexCount() < 3)
        return plane;
    irr::core::vector3df corners[3];
    for (irr::u32 i = 0; i < 3; ++i) {
        corners[i] = GetVertexPosition(buffer, IndexAt(buffer, i));
        node->getAbsoluteTransformation().transformVect(corners[i]);
    }
    // The order of the corners decides which way the normal points: (0, 0, 0), (0, 0, 1), (1, 0,
    // 0) gives (0, 1, 0), upwards.
    irr::core::vector3df normal = (corners[1] - corners[0]).crossProduct(corners[2] - corners[0]);
    if (normal.getLengthSQ() > 0.0f)
        normal.normalize();
    plane.Normal = normal;
    // Points p on the plane satisfy Normal · p + D = 0, the form PlaneHitOnFloor solves. An upward
    // plane through y = 2.5 has D = -2.5.
    plane.D = -normal.dotProduct(corners[0]);
    return plane;
}

irr::core::aabbox3df GetNodesBoundingBox(std::span<irr::scene::ISceneNode* const> nodes)
{
    // This cube is also the answer when every node was left out for a corner that is not finite.
    // The pointers in the list must not be null, as each is dereferenced.
    irr::core::aabbox3df box(-1, -1, -1, 1, 1, 1);
    bool first = true;
    for (const irr::scene::ISceneNode* node : nodes) {
        const irr::core::aabbox3df world = WorldBox(*node);
        if (!IsFiniteCorner(world.MinEdge) || !IsFiniteCorner(world.MaxEdge))
            continue;
        // The first usable box replaces the starting cube instead of joining it; otherwise a room
        // lying between 10 and 20 would get a box reaching back to -1.
        if (first) {
            box = world;
            first = false;
        } else {
            box.addInternalPoint(world.MinEdge);
            box.addInternalPoint(world.MaxEdge);
        }
    }
    return box;
}

}  // namespace lib3d
