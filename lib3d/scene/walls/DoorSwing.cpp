// Door swing about its hinge.
#include "lib3d/scene/walls/DoorSwing.h"

#include "quvavr/NodeFields.h"

namespace lib3d {

// Turns a node about its own origin, then moves it by as much as the hinge shifted; the hinge is a
// local point, so one value serves before and after.
irr::core::vector3df DoorHingePoint(const irr::scene::ISceneNode& node)
{
    const irr::core::aabbox3df& box = node.getBoundingBox();
    const float x = quvavr::GetNodeFlip(&node) ? box.MaxEdge.X : box.MinEdge.X;
    return {x, box.MinEdge.Y, (box.MinEdge.Z + box.MaxEdge.Z) / 2};
}

void RotateNodeAboutHinge(irr::scene::ISceneNode& node, float angle)
{
    const irr::core::vector3df hinge = DoorHingePoint(node);
    irr::core::vector3df before = hinge;
    node.getAbsoluteTransformation().transformVect(before);
    irr::core::vector3df rotation = node.getRotation();
    rotation.Y += angle;
    node.setRotation(rotation);
    // Refreshes the matrix read below; without it the shift would come out as zero.
    node.updateAbsolutePosition();
    irr::core::vector3df after = hinge;
    node.getAbsoluteTransformation().transformVect(after);
    node.setPosition(node.getPosition() + (before - after));
}

}  // namespace lib3d
