// The scene session: services on its nodes: handles as the host reads them, look-ups by name and
// by light band parent, the list order, hiding, the polygon count.
#include "lib3d/session/SceneSession.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <IMeshManipulator.h>
#include <ISceneManager.h>

#include <utility>

namespace lib3d {

using quvavr::SMaterial;

// Without an engine there are no handles to ask for, and the text is "0".
std::string SceneSession::HandleText(irr::scene::ISceneNode* node) const
{
    return engine ? platform::text::FormatInt(engine->Extras().Nodes().HandleOf(node).v) : std::string("0");
}

// Compares the exact base name and returns the first match in list order, or -1. The index holds
// only until the list changes, for example through SwapNodeListEntries or UnregisterNodes.
int SceneSession::FindNodeByBaseName(std::string_view baseName) const
{
    for (std::size_t i = 0; i < document.nodeList.size(); ++i) {
        if (GetFileBaseName(document.nodeList[i]->getName()) == baseName)
            return static_cast<int>(i);
    }
    return -1;
}

// An index outside the list makes the call do nothing. With equal names, the swap can change which
// node FindNodeByBaseName returns.
void SceneSession::SwapNodeListEntries(int first, int second)
{
    const int count = static_cast<int>(document.nodeList.size());
    if (first < 0 || second < 0 || first >= count || second >= count)
        return;
    std::swap(document.nodeList[static_cast<std::size_t>(first)], document.nodeList[static_cast<std::size_t>(second)]);
}

// Sets the flag on each material of the node, because IsNodeHidden reports a node as hidden only
// when none of its materials is visible.
void SceneSession::SetNodeHidden(irr::scene::ISceneNode* node, bool hidden)
{
    for (SMaterial& material : quvavr::NodeMaterials(node))
        material.Hidden = hidden;
}

// Returns the listed light band whose Info names this node as "parent", not the node's parent in
// the scene graph. With several such bands the first in the list wins.
irr::scene::ISceneNode* SceneSession::FindParentNode(const irr::scene::ISceneNode* node) const
{
    if (!node || !engine)
        return nullptr;
    for (irr::scene::ISceneNode* band : document.nodeList) {
        if (quvavr::GetNodeKind(band) != NodeKindLightBand)
            continue;
        const std::string parent = GetRecordValue("parent", quvavr::GetNodeText(band, "Info"));
        const quvavr::NodeHandle handle{static_cast<std::uint32_t>(platform::text::ParseInt(parent))};
        // The empty handle is ruled out before the look-up.
        if (handle && engine->Extras().Nodes().FindByIdNoOops(handle) == node)
            return band;
    }
    return nullptr;
}

irr::u32 SceneSession::TotalPolygonCount() const
{
    if (!engine)
        return 0;
    const irr::scene::IMeshManipulator& manipulator = *engine->Scene().getMeshManipulator();
    irr::u32 total = 0;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        // Counts per node, so a mesh shared by two listed nodes counts twice, and hidden nodes
        // count too. Nodes without a mesh add nothing.
        if (irr::scene::IMesh* mesh = NodeMesh(node))
            total += static_cast<irr::u32>(manipulator.getPolyCount(mesh));
    }
    return total;
}

}  // namespace lib3d
