// A cabinet group's part nodes turned about the vertical axis as one rigid body.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <matrix4.h>

namespace lib3d {

void CabinetRealiser::RotateGroupNodes(CGuiGroup& group, double angle)
{
    std::vector<irr::scene::ISceneNode*> nodes;
    group.CollectNodeRefs(nodes);
    if (nodes.empty())
        return;
    if (!group.parent && angle == group.placement.RotationZ)
        return;
    const CGuiGroup& owner = group.parent ? *group.parent : group;
    const irr::core::vector3df pivot =
        PlanToScene(owner.placement.PositionX, owner.placement.PositionY, owner.placement.PositionZ);
    // The pivot is a matrix, not a node of the scene: turned in place, it carries each node's
    // place relative to it.
    std::vector<irr::core::vector3df> local;
    local.reserve(nodes.size());
    for (irr::scene::ISceneNode* node : nodes) {
        node->updateAbsolutePosition();
        local.push_back(node->getAbsolutePosition() - pivot);
    }
    const float turn = static_cast<float>(angle - group.placement.RotationZ);
    irr::core::matrix4 frame;
    frame.setRotationDegrees({0.0f, turn, 0.0f});
    frame.setTranslation(pivot);
    if (!group.parent)
        group.placement.RotationZ = angle;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        irr::core::vector3df position = local[i];
        frame.transformVect(position);
        nodes[i]->setPosition(position);
        nodes[i]->setRotation(nodes[i]->getRotation() + irr::core::vector3df(0.0f, turn, 0.0f));
        nodes[i]->updateAbsolutePosition();
    }
}

}  // namespace lib3d
