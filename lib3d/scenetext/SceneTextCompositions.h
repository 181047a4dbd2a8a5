// The cabinets of a saved scene text: their nodes and node groups stay out of the node and
// group records, and each composition is saved as its own file in the side folder with a
// record that names it.
#pragma once

#include "lib3d/cabinet/realise/CabinetLists.h"
#include "lib3d/scene/SceneWrite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// The listed cabinets of the scene, looked up once per write: asked of every node and group,
// a search of the cabinet list each time made saving many cabinets quadratic.
class SceneCabinets {
public:
    explicit SceneCabinets(const SceneWrite& scene);
    // Whether the node is a part of a listed cabinet.
    [[nodiscard]] bool IsCabinetNode(const irr::scene::ISceneNode* node) const;
    // Whether the node group is a listed cabinet group's.
    [[nodiscard]] bool IsCabinetNodeGroup(const CNodeGroup* group) const;

private:
    const NodeGroupList& nodeGroups_;
    std::optional<CabinetNodeGroups> cabinets_;  // none: a scene without cabinets
};

// Every listed composition, its parts' materials first read back from their nodes, saved as
// "ComposeGroup<id>.xml" in the side folder, and its record ("name=ComposeGroup&...&XmlFile=");
// nothing, the user told, when a composition's file cannot be written.
[[nodiscard]] std::optional<std::vector<std::string>> CompositionRecords(const SceneWrite& scene, std::string_view sideFolder);

// Reads every listed composition's part materials back from their nodes again: a save that named
// copies of the nodes' pictures and put the nodes back must not leave the parts naming the copies.
void SyncCompositionMaterials(const SceneWrite& scene);

}  // namespace lib3d
