// The scene session as the host of its cabinets.
#include "lib3d/session/SessionCabinetHost.h"

#include "lib3d/records/TextMatch.h"
#include "lib3d/session/CasingLookups.h"
#include "lib3d/session/SceneSession.h"
#include "lib3d/session/SceneWindow.h"
#include "quvavr/NodeFields.h"

namespace lib3d {
SceneBuild SessionCabinetHost::MakeBuild()
{
    return MakeSceneBuild(session_, services_);
}

SceneDocument& SessionCabinetHost::Document()
{
    return session_.document;
}

void SessionCabinetHost::UnregisterNode(irr::scene::ISceneNode* node)
{
    session_.UnregisterNode(node);
}

void SessionCabinetHost::UnregisterNodes(std::span<irr::scene::ISceneNode* const> nodes)
{
    session_.UnregisterNodes(nodes);
}

void SessionCabinetHost::RecordUndo(std::string text)
{
    session_.undo.texts.push_back(std::move(text));
}

void SessionCabinetHost::DropSelection()
{
    // A node that is no longer the selection loses its mark, unless the multi-selection holds it.
    if (irr::scene::ISceneNode* old = session_.selection.node; old && !Listed(session_.selection.nodes, old))
        quvavr::SetNodeSelected(old, 0);
    session_.selection.node = nullptr;
    // The host's object bar goes with the pick it stood for.
    session_.PostHostSelection("");
}

void SessionCabinetHost::SetNodeHidden(irr::scene::ISceneNode* node, bool hidden)
{
    session_.SetNodeHidden(node, hidden);
}

void SessionCabinetHost::ClearCabinetEditMark()
{
    session_.cabinetState.changed = 0;
}

bool SessionCabinetHost::IsNodeSelectable(const irr::scene::ISceneNode* node) const
{
    return session_.IsNodeSelectable(node);
}

std::string SessionCabinetHost::DescribeNode(irr::scene::ISceneNode* node)
{
    return session_.DescribeNode(node);
}

std::vector<irr::scene::ISceneNode*> SessionCabinetHost::CollectNodesOfKindOnFloor(const irr::scene::ISceneNode* floor,
                                                                                   int kind)
{
    std::vector<irr::scene::ISceneNode*> nodes;
    session_.CollectNodesOfKindOnFloor(floor, nodes, kind);
    return nodes;
}

irr::scene::ISceneNode* SessionCabinetHost::FindCasingAroundNode(irr::scene::ISceneNode* opening)
{
    return lib3d::FindCasingAroundNode(session_, opening);
}

void SessionCabinetHost::Tell(CabinetNotice notice)
{
    // Without a window no one is there to read it.
    if (session_.window)
        session_.window->TellUser(notice);
}

}  // namespace lib3d
