// Cabinet groups, wine racks and compositions into the scene: the nodes of their parts, their
// node groups and list entries, the undo entries and the first refresh.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "protocol/HostProtocol.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/NodeGroups.h"
#include "protocol/Units.h"

#include <algorithm>

namespace lib3d {
namespace {

// Turns a tree of cabinet parts into scene nodes and registers the result. Each entry point first
// binds the tree's root to the model, then walks the children depth first, collecting nodes into
// one flat list from which a node group is made. Ordinary groups drop a part that yields no node,
// while wine racks keep it and go on. A composition realises its member groups one by one without
// undo and then records a single entry for itself. Compositions realised in bulk also look up the
// wall they stand against.
constexpr std::string_view kWineRack = "酒格架";

std::string HandleText(std::string_view key, const CCabinetPart& part)
{
    return std::string(key) + "=" + PartNodeIDText(part);
}

}  // namespace

// `nodes` is appended to through the whole recursion, so the caller gets one list for the group
// and its nested groups. `forgiving` decides what a part without a node means: kept when true,
// reported and removed when false.
void CabinetRealiser::RealiseChildren(CGuiGroup& group, std::vector<irr::scene::ISceneNode*>& nodes, bool forgiving,
                                      const irr::core::vector3df& rackOffset)
{
    SceneBuild build = host_.MakeBuild();
    // The index moves on only when the child stays, hence no increment in the loop header.
    for (std::size_t i = 0; i < group.ChildCount();) {
        CCabinetPart* child = group.Child(i);
        ClampPlacement(*child);
        // A nested group keeps its parts: their nodes join this group's node group.
        if (CGuiGroup* nested = AsGroup(child)) {
            // Once forgiving, a branch stays so all the way down. A rack nested in an ordinary
            // group becomes forgiving for its own parts but still gets the caller's offset.
            RealiseChildren(*nested, nodes, forgiving || nested->GoodsType == kWineRack, rackOffset);
            ++i;
            continue;
        }
        // A template board that gave way to a wardrobe's ordered shelves has no node: nothing
        // shows it or lists it by name.
        if (child->cutPiece < 0) {
            ++i;
            continue;
        }
        if (irr::scene::ISceneNode* node = BuildNode(build, *child, forgiving, rackOffset)) {
            AdoptNode(build, *child, node, forgiving);
            nodes.push_back(node);
            if (!forgiving)
                node->updateAbsolutePosition();
            ++i;
            continue;
        }
        if (forgiving) {
            ++i;
            continue;
        }
        // The message reads the part's name, so it comes before the removal.
        host_.Tell({child->placement.ObjectName, "失败"});
        // Removal brings the next sibling to the same index: with A, B, C and B failing at 1, C is
        // handled next at 1. The removed part is destroyed when `dropped` leaves scope.
        std::unique_ptr<CCabinetPart> dropped = group.RemoveChild(child);
    }
}

CNodeGroup* CabinetRealiser::RegisterGroup(CGuiGroup& group, std::span<irr::scene::ISceneNode* const> nodes,
                                           bool quiet, bool recordUndo)
{
    SceneDocument& document = host_.MakeBuild().document;
    CNodeGroup* made = nullptr;
    // The raw pointer is taken before the move into the document's list, which then owns the node
    // group. When none can be made, the group is still listed, recorded and refreshed below, and
    // the result is null.
    if (std::unique_ptr<CNodeGroup> nodeGroup = CreateNodeGroup(document.nodeGroupList, nodes, group.placement.ObjectName)) {
        made = nodeGroup.get();
        document.nodeGroupList.push_back(std::move(nodeGroup));
        group.nodeGroup = made;
    } else if (!quiet) {
        host_.Tell({"成组失败", "提示"});
    }
    // Realising the same group again must not list it twice.
    if (lists_.FindCabinetGroupIndex(&group) < 0)
        lists_.cabinetGroups.push_back(&group);
    if (recordUndo)
        host_.RecordUndo(protocol::UndoRecordText(protocol::UndoKind::CreateGuiGroup, HandleText("handle", group)));
    RefreshGroupNodes(group);
    return made;
}

void CabinetRealiser::Adopt(CCabinetPart& part)
{
    // The model is bound at the top of the tree, so a group realised alone still binds the
    // composition it belongs to.
    CCabinetPart* root = &part;
    while (root->parent)
        root = root->parent;
    if (root->model != &model_)
        root->BindModel(&model_);
}

CNodeGroup* CabinetRealiser::RealiseCabinetGroup(CGuiGroup& group, bool recordUndo)
{
    Adopt(group);
    ClampPlacementChain(group);
    if (group.GoodsType == kWineRack)
        return RealiseWineRackGroup(group, recordUndo);
    std::vector<irr::scene::ISceneNode*> nodes;
    RealiseChildren(group, nodes, false, {});
    // Without a single node nothing is registered: no list entry, no undo entry and a null result.
    // Parts that failed have already been removed from the group by then.
    if (nodes.empty())
        return nullptr;
    return RegisterGroup(group, nodes, false, recordUndo);
}

CNodeGroup* CabinetRealiser::RealiseWineRackGroup(CGuiGroup& rack, bool recordUndo)
{
    Adopt(rack);
    // The rack's parts are built with an explicit offset, the sum of its own position and its
    // parent's; the turns play no part in this sum.
    irr::core::vector3df offset = PlanToScene(rack.placement.PositionX, rack.placement.PositionY, rack.placement.PositionZ);
    if (const CGuiGroup* parent = rack.parent)
        offset += PlanToScene(parent->placement.PositionX, parent->placement.PositionY, parent->placement.PositionZ);
    std::vector<irr::scene::ISceneNode*> nodes;
    RealiseChildren(rack, nodes, true, offset);
    // Unlike an ordinary group, a rack is registered even when no part gave a node, and a failed
    // node group is not reported.
    return RegisterGroup(rack, nodes, true, recordUndo);
}

int CabinetRealiser::RealiseComposition(CComposeGroup& composition, bool recordUndo)
{
    Adopt(composition);
    ClampPlacementChain(composition);
    int count = 0;
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        CCabinetPart* child = composition.Child(i);
        CGuiGroup* group = AsGroup(child);
        // Undo is off for the members so that one entry covers the composition. The count takes in
        // only members for which a node group was made.
        if (group && child->placement.ClassName == "guigroup" && RealiseCabinetGroup(*group, false))
            ++count;
    }
    if (recordUndo && count > 0)
        host_.RecordUndo(protocol::UndoRecordText(protocol::UndoKind::CreateCompose, HandleText("handle", composition)));
    return count;
}

void CabinetRealiser::RealiseAllCompositions()
{
    for (const std::unique_ptr<CComposeGroup>& composition : lists_.compositions) {
        (void)RealiseComposition(*composition, false);
        // These compositions are realised like the others but their `wallNode` is left untouched.
        if (composition->GoodsType == "组合柜")
            continue;
        const Vec3d centre = composition->GetWorldCenter();
        // The wall search starts from the composition's world centre and takes its depth, SizeY,
        // converted from millimetres to scene units.
        composition->wallNode = FindNearestFacingNodeAlongRay(
            host_.Document(), PlanToScene(centre.x, centre.y, centre.z),
            static_cast<float>(protocol::MmToScene(composition->placement.SizeY)), NodeKindWall,
            static_cast<float>(composition->placement.RotationZ));
    }
}

}  // namespace lib3d
