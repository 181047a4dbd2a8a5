// Shelf heights from the first selected shelf, and cabinets measured along their walls.
#include "lib3d/cabinet/realise/ShelfAlignment.h"

#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/SceneLineHits.h"
#include "protocol/Units.h"

#include <ICameraSceneNode.h>

#include <cmath>

namespace lib3d {
namespace {

// Gives shelves the height of the first selected one and measures signed distances along a wall.
// AlignShelvesToHeight looks up each node's group through the realiser, writes the height into its
// placement, then has the realiser move its nodes. GroupOffsetAlongWall turns a composition's
// placement into a scene point and leaves the measuring to OffsetAlongWall, with the camera as
// reference.
bool IsShelf(const CGuiGroup* group)
{
    return group && (group->GoodsType == "层板" || group->GoodsType == "中横板");
}

// Normalised, or left as it is when it has no length.
irr::core::vector3df Unit(irr::core::vector3df v)
{
    return v.getLength() == 0.0f ? v : v.normalize();
}

}  // namespace

bool AlignShelvesToHeight(CabinetRealiser& realiser, std::span<irr::scene::ISceneNode* const> nodes)
{
    if (nodes.empty())
        return false;
    const CGuiGroup* first = realiser.FindCabinetGroupOfNode(nodes.front());
    if (!IsShelf(first))
        return false;
    for (irr::scene::ISceneNode* node : nodes.subspan(1)) {
        CGuiGroup* shelf = realiser.FindCabinetGroupOfNode(node);
        // IsShelf comes first because it also turns away a null group. Several nodes can belong to
        // the first shelf's own group, which needs no move.
        if (!IsShelf(shelf) || shelf == first || shelf->parent != first->parent)
            continue;
        shelf->placement.PositionZ = first->placement.PositionZ;
        realiser.UpdateGroupNodeTransforms(*shelf);
    }
    return true;
}

float OffsetAlongWall(irr::scene::ISceneNode* wall, const irr::core::vector3df& reference,
                      const irr::core::vector3df& point)
{
    const auto [c0, c1] = GetNodeFloorDiagonal(wall, reference.X, reference.Z);
    const irr::core::vector3df along = Unit(c1 - c0);
    const irr::core::vector3df towards = Unit(point - c0);
    // Measured straight from corner to point, height left out: a point 3 units along and 4 off the
    // wall gives 5 units.
    const float distance = protocol::SceneToMm(std::hypot(point.X - c0.X, point.Z - c0.Z));
    // A point on the corner has a zero direction, so it counts as not before it and gives 0.
    return towards.dotProduct(along) >= 0.0f ? distance : -distance;
}

float GroupOffsetAlongWall(irr::scene::ISceneManager& scene, const CGuiGroup& composition)
{
    const irr::scene::ICameraSceneNode* camera = scene.getActiveCamera();
    if (!composition.wallNode || !camera)
        return 0.0f;
    const ObjectPlacement& p = composition.placement;
    return OffsetAlongWall(composition.wallNode, camera->getPosition(), PlanToScene(p.PositionX, p.PositionY, p.PositionZ));
}

}  // namespace lib3d
