// The scene session's post to the host: the pending text and its two signals, and the move report
// (where a plan object stands after it was moved in the 3D view, in the plan's units).
#include "lib3d/session/SceneSession.h"

#include "lib3d/scene/NodePlacementRecord.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/win/MessageDispatch.h"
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
    protocol::NodeRecord record;
    record.planName = planName;
    PlaceNodeRecord(*node, record);
    PostHostCommand(protocol::HostEventText(protocol::HostEvent::Transform) + '&'
                    + protocol::WriteRows(record, protocol::NodeRows(), protocol::NumberStyle::Fixed6));
}

}  // namespace lib3d
