// Giving a node a size through its scale.
#include "lib3d/session/NodeSizing.h"

#include "lib3d/records/NodeSize.h"
#include "lib3d/records/RecordText.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

void SetNodeSize(irr::scene::ISceneNode& node, const irr::core::vector3df& target)
{
    const std::string excludes = GetRecordValue("excludes", quvavr::GetNodeText(&node, "Info"));
    if (!excludes.empty())
        SetNodeSizeExcluding(node, target, excludes);
    else
        ScaleNodeToFit(node, node.getBoundingBox(), target);
}

}  // namespace lib3d
