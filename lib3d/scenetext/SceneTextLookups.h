// What the node records of a save look up per node, indexed once per save: a node's group and
// whether it heads it, and the faces with laid products. Finding a node's place in its group by a
// scan made the save of a large group grow with the square of its nodes.
#pragma once

#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/NodeGroupList.h"

#include <ISceneNode.h>

#include <cstddef>
#include <span>
#include <unordered_map>

namespace lib3d {

class SceneTextLookups {
public:
    // The group of a node: the first group holding it; -1 when none does.
    struct GroupSlot {
        int group = -1;
        bool head = false;  // the node stands first in that group
    };

    SceneTextLookups(const NodeGroupList& groups, const FaceMaterialEntries& faces);

    [[nodiscard]] GroupSlot GroupOf(const irr::scene::ISceneNode* node) const;
    // The node's faces with laid products, in the face table's order.
    [[nodiscard]] std::span<const FaceMaterialEntry* const> LaidFacesOf(const irr::scene::ISceneNode* node) const;
    // The group entries visited to index and answer so far: what the look-ups cost, counted.
    [[nodiscard]] std::size_t Work() const { return work_; }

private:
    std::unordered_map<const irr::scene::ISceneNode*, GroupSlot> groupOf_;
    LaidFaces laidFaces_;
    mutable std::size_t work_ = 0;
};

}  // namespace lib3d
