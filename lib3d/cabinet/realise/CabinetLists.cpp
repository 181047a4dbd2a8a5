// The cabinet lists: look-ups from a node to its cabinet, deletion of parts, groups and
// compositions with their nodes, and the clearing of every cabinet of a scene.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/groups/Accessories.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/production/ConnectorModels.h"
#include "protocol/HostProtocol.h"
#include "lib3d/scene/NodeGroups.h"
#include "protocol/NestedRecord.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace lib3d {
namespace {

// Position by identity, -1 when absent. `&*` yields a plain address from a raw pointer and from a
// `unique_ptr` alike, so one template serves both the borrowed cabinet groups and the owned
// compositions.
template <class List, class Item>
int IndexIn(const List& list, const Item* item)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (&*list[i] == item)
            return static_cast<int>(i);
    }
    return -1;
}

// Every part of the tree lets go of its node (the nodes are gone or no longer the cabinet's).
void LetGoOfNodes(CGuiGroup& group)
{
    // Only the pointers are cleared, down through nested groups; the scene is not touched. A tree
    // kept after its nodes are gone then holds no stale addresses.
    group.nodeGroup = nullptr;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        CCabinetPart* child = group.Child(i);
        child->sceneNode = nullptr;
        if (CGuiGroup* nested = AsGroup(child))
            LetGoOfNodes(*nested);
    }
}

}  // namespace

int CabinetLists::FindCabinetGroupIndex(const CGuiGroup* group) const
{
    return IndexIn(cabinetGroups, group);
}

// Taking the base class lets a group's `parent` be tested for being a listed composition without a
// cast.
int CabinetLists::FindCompositionIndex(const CGuiGroup* composition) const
{
    return IndexIn(compositions, composition);
}

int CabinetLists::FindGroupIndexByNodeGroup(const CNodeGroup* nodeGroup) const
{
    // Cabinet groups without nodes have a null node group. Without this test, a null argument
    // would match the first of them.
    if (!nodeGroup)
        return -1;
    for (std::size_t i = 0; i < cabinetGroups.size(); ++i) {
        if (cabinetGroups[i]->nodeGroup == nodeGroup)
            return static_cast<int>(i);
    }
    return -1;
}

// The path runs from node to node group, from there to the cabinet group holding it, and last to a
// check that its parent is a listed composition. A miss at any step gives null.
CGuiGroup* FindCabinetGroupOfNode(const CabinetLists& lists, const NodeGroupList& nodeGroups,
                                  const irr::scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    const int index = FindNodeGroupIndex(nodeGroups, node);
    if (index < 0)
        return nullptr;
    const int cabinet = lists.FindGroupIndexByNodeGroup(nodeGroups[static_cast<std::size_t>(index)].get());
    if (cabinet < 0)
        return nullptr;
    CGuiGroup* group = lists.cabinetGroups[static_cast<std::size_t>(cabinet)];
    // Callers rely on this last check: `DeleteSelectedCabinet` casts the parent to a composition
    // without testing it.
    return group->parent && lists.FindCompositionIndex(group->parent) >= 0 ? group : nullptr;
}

// Answers the same question as `FindCabinetGroupOfNode` for many nodes, with hash look-ups in
// place of two list searches per node. It is a snapshot of raw pointers and must not outlive a
// change to the lists.
CabinetNodeGroups::CabinetNodeGroups(const CabinetLists& lists)
{
    std::unordered_set<const CGuiGroup*> compositions;
    for (const std::unique_ptr<CComposeGroup>& composition : lists.compositions)
        compositions.insert(composition.get());
    for (CGuiGroup* group : lists.cabinetGroups) {
        if (!group->nodeGroup)
            continue;
        const bool listed = group->parent && compositions.contains(group->parent);
        // The first cabinet group of a node group wins, as in the linear search. One outside the
        // listed compositions is stored as null, so that a later group cannot take its place and
        // change the answer.
        cabinets_.try_emplace(group->nodeGroup, listed ? group : nullptr);
    }
}

CGuiGroup* CabinetNodeGroups::CabinetOf(const NodeGroupList& nodeGroups, const irr::scene::ISceneNode* node) const
{
    const int index = FindNodeGroupIndex(nodeGroups, node);
    if (index < 0)
        return nullptr;
    const auto found = cabinets_.find(nodeGroups[static_cast<std::size_t>(index)].get());
    return found == cabinets_.end() ? nullptr : found->second;
}

CGuiGroup* CabinetRealiser::FindCabinetGroupOfNode(const irr::scene::ISceneNode* node) const
{
    return lib3d::FindCabinetGroupOfNode(lists_, host_.Document().nodeGroupList, node);
}

CCabinetPart* CabinetRealiser::FindPartOfNode(const irr::scene::ISceneNode* node) const
{
    CGuiGroup* group = FindCabinetGroupOfNode(node);
    if (!group)
        return nullptr;
    // Only direct children are compared, so a node belonging to a part of a nested group gives
    // null even though its cabinet was found.
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
        if (group->Child(i)->sceneNode == node)
            return group->Child(i);
    }
    return nullptr;
}

void CabinetRealiser::ForgetNodes(std::span<const irr::scene::ISceneNode* const> nodes)
{
    // Each cabinet is walked once; the compositions are walked once for all nodes of no cabinet
    // (a connector's model, perhaps).
    const NodeGroupList& nodeGroups = host_.Document().nodeGroupList;
    const CabinetNodeGroups lookup(lists_);
    std::unordered_set<CGuiGroup*> cabinets;
    std::unordered_set<const irr::scene::ISceneNode*> inCabinets;
    std::unordered_set<const irr::scene::ISceneNode*> loose;
    for (const irr::scene::ISceneNode* node : nodes) {
        // Nulls are dropped here, so neither set holds one, and parts or links that have no node
        // never match below.
        if (!node)
            continue;
        if (CGuiGroup* cabinet = lookup.CabinetOf(nodeGroups, node)) {
            cabinets.insert(cabinet);
            inCabinets.insert(node);
        } else {
            loose.insert(node);
        }
    }
    std::vector<CCabinetPart*> parts;
    for (CGuiGroup* cabinet : cabinets) {
        parts.clear();
        // The vector is emptied and reused for each cabinet; a cabinet holding several of the
        // nodes appears once in the set and is walked once.
        cabinet->CollectParts(parts, "");
        for (CCabinetPart* part : parts) {
            if (inCabinets.contains(part->sceneNode))
                part->sceneNode = nullptr;
        }
    }
    // The walk over all compositions is the costly half, so it is skipped when each node was
    // placed in a cabinet.
    if (loose.empty())
        return;
    for (const std::unique_ptr<CComposeGroup>& composition : lists_.compositions) {
        parts.clear();
        composition->CollectParts(parts, "");
        for (CCabinetPart* part : parts) {
            for (const std::shared_ptr<CLink>& link : part->Links) {
                // The link itself stays with its part; only its model pointer is cleared.
                if (loose.contains(link->ModelNode))
                    link->ModelNode = nullptr;
            }
        }
    }
}

void CabinetRealiser::SceneDeletePart(CCabinetPart& part)
{
    irr::scene::ISceneNode* node = part.sceneNode;
    if (!node)
        return;
    // The part lets go before the node is unregistered, so nothing that runs during the removal
    // can reach the dying node through it.
    part.sceneNode = nullptr;
    // Unregistering takes the node out of every node group too.
    host_.UnregisterNode(node);
}

void CabinetRealiser::DeletePartNode(CCabinetPart& part)
{
    // The node goes first, while the part still exists. With a parent, the part is then destroyed
    // at the end of the removal, so the caller's reference is dead on return; without one, only
    // the node goes.
    SceneDeletePart(part);
    if (CGuiGroup* group = part.parent)
        std::unique_ptr<CCabinetPart> doomed = group->RemoveChild(&part);
}

// Takes the nodes of the whole subtree out of the scene but leaves the groups and parts alive, so
// a caller can still destroy or keep them.
void CabinetRealiser::SceneDeleteGroup(CGuiGroup& group)
{
    // Nested groups' parts are the cabinet's too.
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        CCabinetPart* child = group.Child(i);
        if (CGuiGroup* nested = AsGroup(child))
            SceneDeleteGroup(*nested);
        else
            SceneDeletePart(*child);
    }
    const int index = lists_.FindCabinetGroupIndex(&group);
    // A group that is not in the cabinet list, as a nested one may be, has no entries to remove;
    // its parts' nodes are already gone.
    if (index < 0)
        return;
    lists_.cabinetGroups.erase(lists_.cabinetGroups.begin() + index);
    // The entry is looked up by the group's pointer, so the pointer is cleared only afterwards.
    DeleteNodeGroupEntry(host_.Document().nodeGroupList, group.nodeGroup);
    group.nodeGroup = nullptr;
}

void CabinetRealiser::DeleteCabinetGroup(CGuiGroup& group)
{
    // The scene comes before the children, because the nodes are found through them. With a
    // parent, the group itself is destroyed last and the reference is dead on return; without one,
    // it stays with whoever owns it.
    SceneDeleteGroup(group);
    group.DeleteChildren();
    if (CGuiGroup* parent = group.parent)
        std::unique_ptr<CCabinetPart> doomed = parent->RemoveChild(&group);
}

void CabinetRealiser::DeleteCabinetGroupAt(int index)
{
    // An index out of range is ignored, -1 included; `DeleteNodeGroupAt` depends on that when it
    // passes on a failed search.
    if (index < 0 || static_cast<std::size_t>(index) >= lists_.cabinetGroups.size())
        return;
    CGuiGroup* group = lists_.cabinetGroups[static_cast<std::size_t>(index)];
    // The list only borrows its groups, so the entry is erased before the group is destroyed. No
    // nodes are unregistered here and the node group's own entry is left to the caller.
    lists_.cabinetGroups.erase(lists_.cabinetGroups.begin() + index);
    group->DeleteChildren();
    group->nodeGroup = nullptr;
    if (CGuiGroup* parent = group->parent)
        std::unique_ptr<CCabinetPart> doomed = parent->RemoveChild(group);
}

void CabinetRealiser::DeleteNodeGroupAt(int index)
{
    NodeGroupList& groups = host_.Document().nodeGroupList;
    if (index < 0 || static_cast<std::size_t>(index) >= groups.size())
        return;
    const CNodeGroup* nodeGroup = groups[static_cast<std::size_t>(index)].get();
    // The cabinet goes first, while the node group it is searched by still exists. A node group
    // without a cabinet gives -1 and loses only its own entry.
    DeleteCabinetGroupAt(lists_.FindGroupIndexByNodeGroup(nodeGroup));
    DeleteNodeGroupEntry(groups, nodeGroup);
}

std::string CabinetRealiser::RemoveModelsInsideGroup(const CComposeGroup& composition)
{
    // Nested, "!" escaped: the description's own "," values survive, and undo turns it back.
    std::vector<irr::scene::ISceneNode*> inside;
    ListModelsInsideGroup(composition, inside);
    std::string models;
    for (irr::scene::ISceneNode* node : inside) {
        if (!models.empty())
            models += '!';
        // The descriptions are taken from living nodes, so all are written before the single
        // removal below. Two models give "A!B", and an empty cabinet gives an empty string.
        models += protocol::NestRecord(host_.DescribeNode(node), "!");
    }
    host_.UnregisterNodes(inside);
    return models;
}

std::unique_ptr<CComposeGroup> CabinetRealiser::DeleteComposition(CComposeGroup& composition, bool withUndo)
{
    // The free models inside go with it.
    const std::string models = RemoveModelsInsideGroup(composition);
    // The removal hands over ownership, so `composition` stays valid through `owned` while its
    // `Qv2dName` goes into the undo record.
    std::unique_ptr<CComposeGroup> owned = TakeCompositionOut(composition);
    if (!withUndo)
        return owned;
    // Two records are written, the models first and then the composition, each with what is needed
    // to find its own half again.
    host_.RecordUndo(protocol::UndoRecordText(protocol::UndoKind::DeleteObjs, "ObjDatas=" + models));
    host_.RecordUndo(protocol::UndoRecordText(protocol::UndoKind::DeleteCompose, "qv2dname=" + composition.Qv2dName));
    // With undo, the tree is kept among the detached compositions and the caller gets null;
    // without undo, the caller receives the owner and destroys the tree by dropping it.
    if (owned)
        lists_.detachedCompositions.push_back(std::move(owned));
    return nullptr;
}

std::unique_ptr<CComposeGroup> CabinetRealiser::TakeCompositionOut(CComposeGroup& composition)
{
    // Its connector models are its own; the nodes of its parts follow, all in one removal, so
    // that each list of the scene is filtered once.
    std::vector<irr::scene::ISceneNode*> nodes;
    // Models, nested parts and loose boards all go into one list before anything is removed, since
    // the parts' pointers are needed to find them.
    CollectConnectorModelNodes(composition, nodes);
    std::unordered_set<const CGuiGroup*> cabinets;
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        CCabinetPart* child = composition.Child(i);
        if (CGuiGroup* group = AsGroup(child)) {
            group->CollectNodeRefs(nodes);
            cabinets.insert(group);
        } else if (child->sceneNode) {
            nodes.push_back(child->sceneNode);
        }
    }
    host_.UnregisterNodes(nodes);
    NodeGroupList& groups = host_.Document().nodeGroupList;
    // The groups' own `nodeGroup` pointers identify the entries, so `LetGoOfNodes` has to wait
    // until these are gone.
    for (const CGuiGroup* group : cabinets)
        DeleteNodeGroupEntry(groups, group->nodeGroup);
    std::erase_if(lists_.cabinetGroups, [&cabinets](const CGuiGroup* group) { return cabinets.contains(group); });
    LetGoOfNodes(composition);
    std::unique_ptr<CComposeGroup> owned;
    // A composition that is not listed loses its nodes all the same, but null is returned and its
    // owner does not change.
    if (const int index = lists_.FindCompositionIndex(&composition); index >= 0) {
        owned = std::move(lists_.compositions[static_cast<std::size_t>(index)]);
        lists_.compositions.erase(lists_.compositions.begin() + index);
    }
    return owned;
}

bool CabinetRealiser::DeleteSelectedCabinet(const irr::scene::ISceneNode* node)
{
    CGuiGroup* group = FindCabinetGroupOfNode(node);
    if (!group)
        return false;
    // A listed cabinet group's parent is its listed composition.
    auto* composition = static_cast<CComposeGroup*>(group->parent);
    // The body carries the cabinet, so deleting any body member deletes the whole composition,
    // with undo. Other groups are removed alone.
    if (group->IsCabinetBodyMember()) {
        (void)DeleteComposition(*composition, true);
        return true;
    }
    // The copy is made while the group still has its children, and is kept for the undo entry
    // recorded below.
    lists_.deletedCabinetGroups.push_back(group->CloneGroup());
    // Out of the composition's list first, so that the composition never lists a group on its way out.
    std::unique_ptr<CCabinetPart> owned = composition->RemoveChild(group);
    // `owned` keeps the group alive through this call and destroys it when the function returns.
    DeleteCabinetGroup(*group);
    host_.RecordUndo(protocol::UndoRecordText(protocol::UndoKind::DeleteGuiGroup));
    return true;
}

void CabinetRealiser::ClearCabinetScene()
{
    host_.Document().nodeGroupList.clear();
    // This list holds bare pointers into the compositions, so it is emptied before their trees are
    // destroyed.
    lists_.cabinetGroups.clear();
    // Each tree is destroyed once, by its one owner, after it has left the lists: a part that
    // takes its connector models out of the scene makes ForgetNodes walk the compositions, which
    // must not find one half destroyed.
    (void)std::exchange(lists_.compositions, {});
    (void)std::exchange(lists_.detachedCompositions, {});
    (void)std::exchange(lists_.deletedCabinetGroups, {});
    host_.ClearCabinetEditMark();
    (void)ClearAccessoryMarks();
}

}  // namespace lib3d
