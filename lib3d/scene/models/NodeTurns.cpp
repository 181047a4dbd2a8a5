/*
 * Turns scene nodes, either several about the first one's origin or one about the centre of its
 * world box. Both ways read absolute transformations, which the engine stores and refreshes only
 * on updateAbsolutePosition, so that call must follow a change before the next read.
 */
#include "lib3d/scene/models/NodeTurns.h"

#include <matrix4.h>

#include <vector>

namespace lib3d {

void TurnNodesWithFirst(std::span<irr::scene::ISceneNode* const> nodes, const irr::core::vector3df& rotation)
{
    if (nodes.empty() || !nodes.front())
        return;
    irr::scene::ISceneNode& first = *nodes.front();
    // Read before setRotation, which would make the difference zero.
    const irr::core::vector3df delta = rotation - first.getRotation();
    first.updateAbsolutePosition();
    irr::core::matrix4 inverse = first.getAbsoluteTransformation();
    if (!inverse.makeInverse())
        inverse = first.getAbsoluteTransformation();
    // Where each other node stands in the first node's frame, before the turn.
    std::vector<irr::core::vector3df> local(nodes.size());
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        if (!nodes[i])
            continue;
        nodes[i]->updateAbsolutePosition();
        local[i] = nodes[i]->getAbsolutePosition();
        inverse.transformVect(local[i]);
    }
    first.setRotation(rotation);
    first.updateAbsolutePosition();
    const irr::core::matrix4& turned = first.getAbsoluteTransformation();
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        // The first node listed again is skipped, or it would be turned twice.
        if (!nodes[i] || nodes[i] == &first)
            continue;
        // The stored place goes through the turned frame. With the first node at X 1 and another
        // at X 3, the stored place is X 2; after a half turn about y it lands at X -1.
        irr::core::vector3df position = local[i];
        turned.transformVect(position);
        nodes[i]->setPosition(position);
        nodes[i]->setRotation(nodes[i]->getRotation() + delta);
        nodes[i]->updateAbsolutePosition();
    }
}

void RotateNodesTogether(std::span<irr::scene::ISceneNode* const> nodes, const irr::core::vector3df& rotation)
{
    if (nodes.empty() || !nodes.front() || nodes.front()->getRotation() == rotation)
        return;
    TurnNodesWithFirst(nodes, rotation);
}

void RotateNodeAboutBoxCentre(irr::scene::ISceneNode& node, float degrees)
{
    node.updateAbsolutePosition();
    const irr::core::vector3df before = node.getTransformedBoundingBox().getCenter();
    irr::core::vector3df rotation = node.getRotation();
    rotation.Y += degrees;
    node.setRotation(rotation);
    node.updateAbsolutePosition();
    const irr::core::vector3df after = node.getTransformedBoundingBox().getCenter();
    // The node turns about its origin, so an off-centre box swings away. With the origin at X 0
    // and the centre at X 2, a half turn takes the centre to X -2; moving the node by 4 brings it
    // back.
    node.setPosition(node.getPosition() + before - after);
    node.updateAbsolutePosition();
}

}  // namespace lib3d
