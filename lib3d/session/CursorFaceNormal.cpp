// What lies under the cursor of the scene's window: the face of a node, which way it looks for
// placing things against it, and the person figure.
#include "lib3d/session/CursorFaceNormal.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/NodePicks.h"
#include "lib3d/session/SceneSession.h"

#include <triangle3d.h>

namespace lib3d {

// Writes `normal` only when it returns true; on false the caller's value is untouched.
bool CursorFaceNormalOnNode(const SceneWindow& window, irr::core::position2di cursor, irr::scene::ISceneNode& node,
                            irr::core::vector3df& normal)
{
    const std::optional<irr::core::line3df> ray = window.CursorRay(cursor);
    // The box test ends most misses before the mesh is walked, which costs a transform of three
    // corners per triangle.
    if (!ray || !SegmentMeetsBox(*ray, WorldBox(node)))
        return false;
    irr::scene::IMesh* mesh = NodeMesh(&node);
    if (!mesh)
        return false;
    const irr::core::matrix4& toWorld = node.getAbsoluteTransformation();
    const irr::core::vector3df direction = ray->getVector();
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer& meshBuffer = *mesh->getMeshBuffer(b);
        irr::core::vector3df low = meshBuffer.getBoundingBox().MinEdge;
        irr::core::vector3df high = meshBuffer.getBoundingBox().MaxEdge;
        toWorld.transformVect(low);
        toWorld.transformVect(high);
        // A turned node can swap which corner has the smaller coordinates. The box therefore
        // starts at one point and grows to take in the other, which keeps its minimum below its
        // maximum on each axis.
        irr::core::aabbox3df bufferBox(low);
        bufferBox.addInternalPoint(high);
        if (!SegmentMeetsBox(*ray, bufferBox))
            continue;
        // Indices left over at the end that do not make a triangle are ignored: with 7 indices the
        // loop runs for 0 and 3 only.
        for (irr::u32 i = 0; i + 2 < meshBuffer.getIndexCount(); i += 3) {
            irr::core::triangle3df triangle;
            irr::core::vector3df* corners[] = {&triangle.pointA, &triangle.pointB, &triangle.pointC};
            for (irr::u32 k = 0; k < 3; ++k) {
                *corners[k] = GetVertexPosition(meshBuffer, IndexAt(meshBuffer, i + k));
                // The ray is in world space, so the corners have to be brought there before the
                // facing and hit tests.
                toWorld.transformVect(*corners[k]);
            }
            irr::core::vector3df unit = triangle.getNormal();
            if (unit.getLengthSQ() > 0.0f)
                unit.normalize();
            irr::core::vector3df hit;
            // A positive dot product means the triangle faces the same way as the ray runs, so it
            // is seen from behind and is passed over.
            if (unit.dotProduct(direction) > 0.0f || !triangle.getIntersectionWithLine(ray->start, direction, hit))
                continue;
            // Not normalised: placement only needs its direction.
            normal = triangle.getNormal();
            return true;
        }
    }
    return false;
}

bool IsPersonFigureUnderCursor(const SceneSession& s, irr::core::position2di cursor)
{
    if (!s.document.personFigure || !s.document.personFigure->isVisible())
        return false;
    const std::optional<irr::core::line3df> ray = s.window->CursorRay(cursor);
    if (!ray)
        return false;
    irr::core::vector3df figureHit;
    // A negative result stands for no hit on the figure.
    if (TriangleHitOnNode(*ray, *s.document.personFigure, nullptr, &figureHit) < 0.0f)
        return false;
    irr::core::vector3df nodeHit;
    // With no node picked, nothing can stand in front of the figure.
    if (!s.window->PickNodeAtCursor(cursor, nullptr, &nodeHit))
        return true;
    // Squared distances order the same as plain ones and spare the roots. At equal distance the
    // node wins and the answer is false.
    return figureHit.getDistanceFromSQ(ray->start) < nodeHit.getDistanceFromSQ(ray->start);
}

}  // namespace lib3d
