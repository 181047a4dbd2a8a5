// The scene controller: vertex access, face planes and the structure lookups along a line.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/input/HitTests.h"
#include "quvavr/NodeFields.h"

#include <IMeshSceneNode.h>
#include <S3DVertex.h>
#include <irrMath.h>

#include <cmath>

namespace lib3d {

namespace {

irr::scene::IMesh* MeshOf(irr::scene::ISceneNode* node)
{
    if (!node || node->getType() != irr::scene::ESNT_MESH)
        return nullptr;
    return static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
}

}  // namespace

irr::core::vector3df CSceneController::GetVertexPosition(const irr::scene::IMeshBuffer& buffer, irr::u32 index)
{
    if (index >= buffer.getVertexCount())
        return {0, 0, 0};
    switch (buffer.getVertexType()) {
    case irr::video::EVT_STANDARD:
        return static_cast<const irr::video::S3DVertex*>(buffer.getVertices())[index].Pos;
    case irr::video::EVT_2TCOORDS:
        return static_cast<const irr::video::S3DVertex2TCoords*>(buffer.getVertices())[index].Pos;
    default:
        return {0, 0, 0};
    }
}

irr::core::plane3df CSceneController::GetFacePlane(irr::scene::ISceneNode* node, irr::u32 bufferIndex)
{
    irr::core::plane3df plane;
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
        const irr::u32 index = buffer.getIndexType() == irr::video::EIT_32BIT
            ? reinterpret_cast<const irr::u32*>(buffer.getIndices())[i]
            : buffer.getIndices()[i];
        corners[i] = GetVertexPosition(buffer, index);
        node->getAbsoluteTransformation().transformVect(corners[i]);
    }
    irr::core::vector3df normal = (corners[1] - corners[0]).crossProduct(corners[2] - corners[0]);
    if (normal.getLengthSQ() > 0.0f)
        normal.normalize();
    plane.Normal = normal;
    plane.D = -normal.dotProduct(corners[0]);
    return plane;
}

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
