// The cabinets of a scene beside the engine's scene graph: the realised cabinet groups, the
// compositions, and the deleted ones that undo can bring back. The node groups themselves are
// the scene document's (`nodeGroupList`). Compositions own their whole trees; the list of
// cabinet groups only observes groups that live in those trees.
#pragma once

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/scene/NodeGroups.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace lib3d {

struct CabinetLists {
    std::vector<CGuiGroup*> cabinetGroups;                        // `CabinetGroupList`
    std::vector<std::unique_ptr<CComposeGroup>> compositions;     // `CompositionList`
    std::vector<std::unique_ptr<CComposeGroup>> detachedCompositions;  // `DeletedCompositionList`
    std::vector<std::unique_ptr<CGuiGroup>> deletedCabinetGroups;      // `DeletedGroupList`

    // Indices in the lists; -1 when absent.
    [[nodiscard]] int FindCabinetGroupIndex(const CGuiGroup* group) const;
    [[nodiscard]] int FindCompositionIndex(const CGuiGroup* composition) const;
    // `FindGroupIndexByNodeGroup`: the cabinet group whose node group that is.
    [[nodiscard]] int FindGroupIndexByNodeGroup(const CNodeGroup* nodeGroup) const;
};

// `FindCabinetGroupOfNode`: the cabinet group whose node group holds the node, only while the
// group and its composition are listed; null otherwise.
[[nodiscard]] CGuiGroup* FindCabinetGroupOfNode(const CabinetLists& lists, const NodeGroupList& nodeGroups,
                                                const irr::scene::ISceneNode* node);

// The listed cabinet groups by their node groups, made once for a pass over many nodes, where
// each FindCabinetGroupOfNode searches the cabinet list. Valid while the lists stay as they are.
class CabinetNodeGroups {
public:
    explicit CabinetNodeGroups(const CabinetLists& lists);
    // As FindCabinetGroupOfNode.
    [[nodiscard]] CGuiGroup* CabinetOf(const NodeGroupList& nodeGroups, const irr::scene::ISceneNode* node) const;
    // As FindGroupIndexByNodeGroup >= 0.
    [[nodiscard]] bool IsCabinetNodeGroup(const CNodeGroup* nodeGroup) const { return cabinets_.contains(nodeGroup); }

private:
    // The first listed cabinet group of each node group; null where its composition is not listed.
    std::unordered_map<const CNodeGroup*, CGuiGroup*> cabinets_;
};

// `SyncPartMaterialsFromNodes`: the first slot of each part's node read back into the part's
// material (every part of the tree that has a node).
void SyncPartMaterialsFromNodes(CGuiGroup& group);

}  // namespace lib3d
