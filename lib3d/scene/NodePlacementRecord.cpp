/*
 * Copies a scene node's position, turn and size into its plan record and leaves the record's other
 * fields as they were.
 */
#include "lib3d/scene/NodePlacementRecord.h"

#include "lib3d/records/NodeSize.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "protocol/Units.h"

namespace lib3d {

void PlaceNodeRecord(const irr::scene::ISceneNode& node, protocol::NodeRecord& record)
{
    const irr::core::vector3df size = GetNodeSize(node);  // width, length, height in mm
    const PlanPlacement placement = SceneToPlacement(node.getPosition());
    record.x = placement.x;
    record.y = placement.y;
    record.elevation = placement.height;
    // A scene turn of 180 becomes 0. Nothing is wrapped, so 90 gives -90.
    record.rotation = node.getRotation().Y - 180.0;
    // Width and length change to plan units, while height stays in mm.
    record.width = protocol::MmToPlanUnits<double>(size.X);
    record.length = protocol::MmToPlanUnits<double>(size.Y);
    record.height = size.Z;
}

}  // namespace lib3d
