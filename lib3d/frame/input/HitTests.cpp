// World boxes and the segment hits on floors.
#include "lib3d/frame/input/HitTests.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/frame/CSceneController.h"

#include <triangle3d.h>

namespace lib3d {

namespace {

// Both ends are excluded, so nothing is inside a range of no width.
bool Inside(float value, float low, float high)
{
    return value > low && value < high;
}

}  // namespace

// Two opposite corners are transformed and boxed again, which restores the order of the ends when
// a turn or a mirror swaps them: X from 1 to 3 turned half round gives -1 and -3, and the box runs
// from -3 to -1.
irr::core::aabbox3df WorldBox(const irr::scene::ISceneNode& node)
{
    irr::core::vector3df a = node.getBoundingBox().MinEdge;
    irr::core::vector3df b = node.getBoundingBox().MaxEdge;
    node.getAbsoluteTransformation().transformVect(a);
    node.getAbsoluteTransformation().transformVect(b);
    irr::core::aabbox3df box(a);
    box.addInternalPoint(b);
    return box;
}

// The middle of two transformed opposite corners is the transformed middle of the local box, so
// this holds at any rotation.
irr::core::vector3df NodeBoxCentre(const irr::scene::ISceneNode& node)
{
    return WorldBox(node).getCenter();
}

// Returns the squared distance from the segment's start to the nearest front-facing triangle, or
// -1 for no mesh or no hit. The point is written only on a hit. A hit exactly at the start counts
// only with startCounts.
float TriangleHitOnMesh(const irr::core::line3df& segment, irr::scene::ISceneNode& node, irr::core::vector3df* point,
                        bool startCounts)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh)
        return -1.0f;
    const irr::core::vector3df direction = segment.getVector();
    const irr::core::matrix4& toWorld = node.getAbsoluteTransformation();
    float best = -1.0f;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        // Indices left over after the last full triangle are ignored: with 7, the triangles start
        // at 0 and 3.
        for (irr::u32 i = 0; i + 2 < buffer.getIndexCount(); i += 3) {
            irr::core::triangle3df triangle;
            irr::core::vector3df* corners[] = {&triangle.pointA, &triangle.pointB, &triangle.pointC};
            for (irr::u32 k = 0; k < 3; ++k) {
                *corners[k] = CSceneController::GetVertexPosition(buffer, IndexAt(buffer, i + k));
                toWorld.transformVect(*corners[k]);
            }
            // A triangle without area keeps its zero normal and so passes the facing test below.
            irr::core::vector3df normal = triangle.getNormal();
            if (normal.getLengthSQ() > 0.0f)
                normal.normalize();
            irr::core::vector3df hit;
            // A positive product means the normal points along the segment, so the triangle is
            // seen from behind and skipped.
            if (normal.dotProduct(direction) > 0.0f || !triangle.getIntersectionWithLimitedLine(segment, hit))
                continue;
            const float distance = hit.getDistanceFromSQ(segment.start);
            if ((distance > 0.0f || (startCounts && distance == 0.0f)) && (best < 0.0f || distance < best)) {
                best = distance;
                if (point)
                    *point = hit;
            }
        }
    }
    return best;
}

// Meets the plane of face 0 first and then asks whether the point lies in the floor's world box.
// The box bounds the hit, not the floor's outline. Returns the squared distance, or -1.
float PlaneHitOnFloor(const irr::core::line3df& segment, irr::scene::ISceneNode& floor, irr::core::vector3df* point)
{
    irr::core::aabbox3df box = WorldBox(floor);
    // A level floor has a box of no height, which Inside would refuse; at Y = 0 it now reaches
    // from -0.001 to 0.001.
    box.MinEdge.Y -= 0.001f;
    box.MaxEdge.Y += 0.001f;
    const irr::core::plane3df plane = CSceneController::GetFacePlane(&floor, 0);
    const irr::core::vector3df direction = segment.getVector();
    const float along = plane.Normal.dotProduct(direction);
    if (along == 0.0f)
        return -1.0f;
    // The fraction of the segment at which the plane is met: from Y = 3 down to Y = -1 with the
    // floor at 0, t is 3 / 4. Outside 0 to 1 the plane lies beyond an end.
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

// The point halfway between the first corner and the middle of the opposite side, which is inside
// the triangle whatever its shape. Corners (0,0,0), (4,0,0) and (0,0,4) give (1,0,1).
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
        corners[k] = CSceneController::GetVertexPosition(buffer, IndexAt(buffer, k));
        node.getAbsoluteTransformation().transformVect(corners[k]);
    }
    return (corners[0] + (corners[1] + corners[2]) / 2.0f) / 2.0f;
}

}  // namespace lib3d
