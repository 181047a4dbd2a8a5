// The scene controller: the structure lookups along a line.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/mesh/HitTests.h"
#include "quvavr/NodeFields.h"

#include <IMeshSceneNode.h>
#include <S3DVertex.h>
#include <irrMath.h>

#include <cmath>

namespace lib3d {

irr::scene::ISceneNode* CSceneController::FindNearestNodeAlongRay(const irr::core::vector3df& point, float length,
                                                                  int kind) const
{
    return FindNearestNode(point, length, kind, nullptr);
}

irr::scene::ISceneNode* CSceneController::FindNearestFacingNodeAlongRay(const irr::core::vector3df& point,
                                                                        float length, int kind, float angle) const
{
    return FindNearestNode(point, length, kind, &angle);
}

irr::scene::ISceneNode* CSceneController::FindNearestNode(const irr::core::vector3df& point, float length, int kind,
                                                          const float* angle) const
{
    irr::scene::ISceneNode* nearest = nullptr;
    // Whether a candidate was found is kept apart from its distance: any distance, -1 too,
    // can be a real one.
    bool found = false;
    float nearestDistance = 0.0f;
    for (irr::scene::ISceneNode* node : document.structureList) {
        if (quvavr::GetNodeKind(node) != kind)
            continue;
        if (angle) {
            const double turn = (node->getRotation().Y - *angle) * 3.14159 / 180.0;
            if (std::fabs(std::sin(turn)) > 0.01)
                continue;
        }
        node->updateAbsolutePosition();
        const irr::core::plane3df plane = GetFacePlane(node, 0);
        const float distance = plane.D + plane.Normal.dotProduct(point);
        const irr::core::line3df segment(point, point - plane.Normal * length);
        if (!WorldBox(*node).intersectsWithLine(segment) || distance > length)
            continue;
        if (!found || distance < nearestDistance) {
            found = true;
            nearest = node;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace lib3d
