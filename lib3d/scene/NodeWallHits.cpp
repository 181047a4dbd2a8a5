// The walls that a standing object's probes meet.
#include "lib3d/scene/NodeWallHits.h"

#include "lib3d/scene/SceneLineHits.h"

namespace lib3d {

std::optional<WallHit> ProbeNodeSide(const SceneDocument& document, const NodeWallProbes& probes, NodeSide side)
{
    WallHit hit;
    hit.wall = PickWallAlongLine(document, probes[side].segment, &hit.point);
    if (!hit.wall)
        return std::nullopt;
    hit.distance = static_cast<float>(probes[side].facePoint.getDistanceFrom(hit.point));
    return hit;
}

bool StandsAgainst(const std::optional<WallHit>& hit)
{
    return hit && hit->distance < AgainstWallDistance;
}

}  // namespace lib3d
