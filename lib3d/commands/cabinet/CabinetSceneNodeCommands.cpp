// Cabinet commands on single scene nodes: the selected node moved along its own axes, the
// camera pointed at a node, and one node marked as selected.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneDocument.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <matrix4.h>

namespace lib3d {

namespace {

// Axis 0, 1 or 2 of the node (the first three rows of its absolute transformation), of length 1.
irr::core::vector3df NodeAxis(const irr::scene::ISceneNode& node, int axis)
{
    const irr::core::matrix4& m = node.getAbsoluteTransformation();
    irr::core::vector3df row(m[axis * 4], m[axis * 4 + 1], m[axis * 4 + 2]);
    return row.normalize();
}

// 5191: `X`, `Y` and `Z` in scene units along the node's own axes; a node that is not the listed
// selection stays.
void MoveNodeOnAxesCommand(CabinetCommandContext& c, std::string_view text)
{
    irr::scene::ISceneNode* node = c.selection.node;
    if (!node || !Listed(c.session.document.nodeList, node))
        return;
    irr::core::vector3df position = node->getPosition();
    const char* keys[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        if (const std::string value = GetRecordValue(keys[axis], text); !value.empty())
            position += NodeAxis(*node, axis) * static_cast<float>(platform::text::ParseDouble(value));
    }
    node->setPosition(position);
}

// 5198: the active camera 20 scene units (2000 mm) in front of the node along its third axis.
void CameraAtNodeCommand(CabinetCommandContext&, irr::scene::ISceneNode& node, const std::string&)
{
    irr::scene::ICameraSceneNode* camera = node.getSceneManager()->getActiveCamera();
    if (!camera)
        return;
    const irr::core::vector3df centre = NodeBoxCentre(node);
    camera->setPosition(centre - NodeAxis(node, 2) * 20.0f);
    camera->updateAbsolutePosition();
    camera->setTarget(centre);
}

// 5199: the mark alone changes; the controller's selection stays what it was.
void MarkNodeCommand(CabinetCommandContext& c, irr::scene::ISceneNode& node, const std::string&)
{
    for (irr::scene::ISceneNode* listed : c.session.document.nodeList)
        quvavr::SetNodeSelected(listed, listed == &node ? 1 : 0);
}

}  // namespace

std::span<const CabinetCommandRow> SceneNodeCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandMoveNodeOnAxes, Runs<MoveNodeOnAxesCommand>, CommandEnd::Frame},
        {protocol::CommandCameraAtNode, OnListedNode<CameraAtNodeCommand>, CommandEnd::Frame},
        {protocol::CommandMarkNode, OnListedNode<MarkNodeCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
