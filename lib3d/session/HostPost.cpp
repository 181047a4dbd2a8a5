// The scene session's post to the host: the pending text and its two signals, and the move report
// (where a plan object stands after it was moved in the 3D view, in the plan's units).
#include "lib3d/session/SceneSession.h"

#include "protocol/HostProtocol.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "platform/win/MessageDispatch.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {

void SceneSession::PostHostCommand(std::string text)
{
    hostChannel.hostCommandText = std::move(text);
    // The host fetches the text (MainCommand 5001) while it handles the message.
    platform::win::SendMessage(hostChannel.hostWindow, platform::win::WM_MOUSEMOVE);
}

void SceneSession::PostHostSelection(std::string text)
{
    hostChannel.hostCommandText = std::move(text);
    platform::win::SendMessage(hostChannel.hostWindow, platform::win::WM_LBUTTONUP);
}

void SceneSession::SendTransformMessage(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    const std::string planName = quvavr::GetNodeText(node, "Qv2dName");
    // Doors and windows move with their wall; room pieces do not move at all.
    if (planName.empty() || quvavr::GetNodeKind(node) == NodeKindOpening || !Listed(document.nodeList, node)
        || Listed(document.structureList, node))
        return;
    using platform::text::FormatF;
    const irr::core::vector3df position = node->getPosition();
    const irr::core::vector3df size = GetNodeSize(*node);  // mm: width, length (z), height
    const PlanPlacement placement = SceneToPlacement(position);
    PostHostCommand(protocol::HostEventText(protocol::HostEvent::Transform, "qv2dname", planName) + "&xpos=" + FormatF(placement.x)
                    + "&ypos=" + FormatF(placement.y) + "&zpos=" + FormatF(placement.height)
                    + "&rot=" + FormatF(node->getRotation().Y - 180.0)
                    + "&width=" + FormatF(protocol::MmToPlanUnits<double>(size.X))
                    + "&length=" + FormatF(protocol::MmToPlanUnits<double>(size.Y)) + "&height=" + FormatF(size.Z));
}

}  // namespace lib3d
