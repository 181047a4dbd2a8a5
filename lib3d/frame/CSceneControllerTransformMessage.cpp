// The move report to the host: where a plan object stands after it was moved in the 3D view, in
// the plan's units.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/NodeSize.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {

void CSceneController::SendTransformMessage(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    const std::string planName = quvavr::GetNodeText(node, "Qv2dName");
    const auto listed = [node](const std::vector<irr::scene::ISceneNode*>& list) {
        return std::find(list.begin(), list.end(), node) != list.end();
    };
    // Doors and windows move with their wall; room pieces do not move at all.
    if (planName.empty() || quvavr::GetNodeKind(node) == NodeKindOpening || !listed(nodeList) || listed(structureList))
        return;
    using platform::text::FormatF;
    const irr::core::vector3df position = node->getPosition();
    const irr::core::vector3df size = GetNodeSize(*node);  // mm: width, length (z), height
    // The plan counts in 20 mm units with y along the scene's z; heights stay in millimetres.
    PostHostCommand("command=Transform&qv2dname=" + planName + "&xpos=" + FormatF(-5.0 * position.X)
                    + "&ypos=" + FormatF(5.0 * position.Z) + "&zpos=" + FormatF(100.0 * position.Y)
                    + "&rot=" + FormatF(node->getRotation().Y - 180.0) + "&width=" + FormatF(size.X * 0.05)
                    + "&length=" + FormatF(size.Y * 0.05) + "&height=" + FormatF(size.Z));
}

}  // namespace lib3d
