// The scene session's post to the host: the pending text and its two signals, the piece a posted
// selection stands for, and the move report (where a plan object stands after it was moved in
// the 3D view, in the plan's units).
#include "lib3d/session/SceneSession.h"

#include "lib3d/scene/NodePlacementRecord.h"
#include "protocol/HostProtocol.h"
#include "quvavr/SceneExtras.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/win/MessageDispatch.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {

namespace {

// The node the host's object bar is to stand beside: the clicked one where the click made the
// selection, else the selection's own.
void NotePostedSelection(SceneSession& s)
{
    irr::scene::ISceneNode* node = s.selection.node;
    if (!node && !s.selection.nodes.empty())
        node = s.selection.nodes.front();
    if (s.selection.clicked && (s.selection.clicked == node || Listed(s.selection.nodes, s.selection.clicked)))
        node = s.selection.clicked;
    if (!s.engine || !node) {
        s.hostChannel.postedSelection.reset();
        return;
    }
    irr::core::vector3df point = node->getBoundingBox().getCenter();
    irr::core::matrix4 toNode;
    if (node == s.selection.clicked && node->getAbsoluteTransformation().getInverse(toNode))
        toNode.transformVect(point, s.selection.clickPoint);
    s.hostChannel.postedSelection = HostChannel::PostedSelection{s.engine->Extras().Nodes().HandleOf(node), point};
}

}  // namespace

void SceneSession::PostHostCommand(std::string text)
{
    hostChannel.hostCommandText = std::move(text);
    // The host fetches the text (MainCommand 5001) while it handles the message.
    platform::win::SendMessage(hostChannel.hostWindow, platform::win::WM_MOUSEMOVE);
}

void SceneSession::PostHostSelection(std::string text)
{
    // An empty text leaves the host's object bar as it was, and so the piece it stands beside.
    if (!text.empty())
        NotePostedSelection(*this);
    hostChannel.hostCommandText = std::move(text);
    platform::win::SendMessage(hostChannel.hostWindow, platform::win::WM_LBUTTONUP);
}

void SceneSession::PostHostNotice(std::string text)
{
    std::string pending = std::move(hostChannel.hostCommandText);
    PostHostCommand(std::move(text));
    hostChannel.hostCommandText = std::move(pending);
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
