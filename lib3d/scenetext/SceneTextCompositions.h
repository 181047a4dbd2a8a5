// The cabinets of a saved scene text: their nodes and node groups stay out of the node and
// group records, and each composition is saved as its own file in the side folder with a
// record that names it.
#pragma once

#include "lib3d/scene/SceneWrite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

struct CNodeGroup;

// Whether the node is a part of a listed cabinet.
[[nodiscard]] bool IsCabinetNode(const SceneWrite& scene, const irr::scene::ISceneNode* node);
// Whether the node group is a listed cabinet group's.
[[nodiscard]] bool IsCabinetNodeGroup(const SceneWrite& scene, const CNodeGroup* group);

// Every listed composition, its parts' materials first read back from their nodes, saved as
// "ComposeGroup<id>.xml" in the side folder, and its record ("name=ComposeGroup&...&XmlFile=");
// nothing, the user told, when a composition's file cannot be written.
[[nodiscard]] std::optional<std::vector<std::string>> CompositionRecords(const SceneWrite& scene, std::string_view sideFolder);

}  // namespace lib3d
