// The scene session: whether a node is hidden, may be selected, or is a listed model.
#include "lib3d/session/SceneSession.h"

#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>

#include <algorithm>

namespace lib3d {

using quvavr::SMaterial;

bool SceneSession::IsNodeHidden(const irr::scene::ISceneNode* node) const
{
    // In the top view ceilings, crown lines and ceiling modules count as hidden by their kind
    // alone; their materials are not touched, so they show again once another camera is active.
    if (HideCeilingsInTopView && document.topCamera && engine && engine->Scene().getActiveCamera() == document.topCamera) {
        const int kind = quvavr::GetNodeKind(node);
        if (kind == NodeKindCeiling || kind == NodeKindCrownLine || kind == NodeKindCeilingModule)
            return true;
    }
    const auto materials = quvavr::NodeMaterials(node);
    // A node without materials counts as hidden, since all_of is true for an empty range.
    return std::all_of(materials.begin(), materials.end(), [](const SMaterial& m) { return m.Hidden; });
}

bool SceneSession::IsNodeSelectable(const irr::scene::ISceneNode* node) const
{
    if (!node)
        return false;
    const int kind = quvavr::GetNodeKind(node);
    // Tested before the lists, so a camera can be selected without being listed.
    if (kind == NodeKindCamera)
        return true;
    // Structure nodes are listed too but stay out of the selection, as do nodes with the ID -1.
    if (!Listed(document.nodeList, node) || Listed(document.structureList, node) || node->getID() == -1)
        return false;
    if (IsPlainModelKind(kind) || kind == NodeKindLightBand)
        return true;
    return kind == NodeKindCeilingModule && GetRecordValue("SubType", quvavr::GetNodeText(node, "Info")) == "4";
}

bool SceneSession::IsListedModel(const irr::scene::ISceneNode* node) const
{
    // Wider than IsNodeSelectable: neither the kind nor the ID is looked at.
    return node && Listed(document.nodeList, node) && !Listed(document.structureList, node);
}

}  // namespace lib3d
