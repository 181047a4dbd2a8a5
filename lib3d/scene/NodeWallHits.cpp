// The walls that a standing object's probes meet.
#include "lib3d/scene/NodeWallHits.h"

#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <matrix4.h>

namespace lib3d {

namespace {

using irr::core::vector3df;

// The runs are cast this far off the wall's face on the object's side (5 mm), so that a wall
// meeting the face end-on is crossed, not grazed along its edge.
constexpr float RunOffFace = 0.05f;

// Where the run along the wall from `from` to `end` meets another wall first; `end` when it
// meets none before it.
vector3df RunEnd(const SceneDocument& document, const irr::scene::ISceneNode& wall, const vector3df& from,
                 const vector3df& end, const vector3df& offFace)
{
    const irr::core::line3df run(from + offFace, end + offFace);
    const float length = static_cast<float>(run.getLength());
    vector3df point;
    const irr::scene::ISceneNode* met = FindWallFaceAlongLine(document, run, &point);
    if (!met || met == &wall || length <= 0.0f)
        return end;
    const float reached = static_cast<float>(point.getDistanceFrom(run.start));
    return reached < length ? from + (end - from) * (reached / length) : end;
}

}  // namespace

NodeWallProbes PieceWallProbes(const irr::scene::ISceneNode& node)
{
    const irr::core::aabbox3df& box = node.getBoundingBox();
    return MakeNodeWallProbes(node, IsPlainModelKind(quvavr::GetNodeKind(&node)) ? FootprintBox(box) : box);
}

std::optional<WallHit> ProbeNodeSide(const SceneDocument& document, const NodeWallProbes& probes, NodeSide side)
{
    WallHit hit;
    hit.wall = FindWallFaceAlongLine(document, probes[side].segment, &hit.point);
    if (!hit.wall)
        return std::nullopt;
    hit.distance = static_cast<float>(probes[side].facePoint.getDistanceFrom(hit.point));
    return hit;
}

bool StandsAgainst(const std::optional<WallHit>& hit)
{
    return hit && hit->distance < AgainstWallDistance;
}

std::optional<SideClearances> MeasureRoomSideClearances(const SceneDocument& document,
                                                        const irr::scene::ISceneNode& wall, const vector3df& leftFace,
                                                        const vector3df& rightFace)
{
    std::optional<SideClearances> clearances = MeasureSideClearances(wall, leftFace, rightFace);
    if (!clearances)
        return std::nullopt;
    // Across the wall's face towards the object.
    vector3df offFace(0.0f, 0.0f, 1.0f);
    wall.getAbsoluteTransformation().rotateVect(offFace);
    offFace.Y = 0.0f;
    if (offFace.getLengthSQ() > 0.0f)
        offFace.normalize();
    if (offFace.dotProduct(leftFace - clearances->leftPoint) < 0.0f)
        offFace = -offFace;
    offFace *= RunOffFace;
    clearances->leftEnd = RunEnd(document, wall, clearances->leftPoint, clearances->leftEnd, offFace);
    clearances->rightEnd = RunEnd(document, wall, clearances->rightPoint, clearances->rightEnd, offFace);
    return clearances;
}

NodeWallMeasure MeasureNodeWalls(const SceneDocument& document, irr::scene::ISceneNode& node)
{
    node.updateAbsolutePosition();
    NodeWallMeasure measure{PieceWallProbes(node), {}, std::nullopt};
    for (const NodeSide side : {NodeSide::Front, NodeSide::Back}) {
        const std::optional<WallHit> hit = ProbeNodeSide(document, measure.probes, side);
        if (!hit)
            continue;
        measure.walls.push_back({side, *hit});
        if (StandsAgainst(hit)) {
            measure.along = MeasureRoomSideClearances(document, *hit->wall, measure.probes[NodeSide::Left].facePoint,
                                                      measure.probes[NodeSide::Right].facePoint);
            if (measure.along)
                return measure;
        }
    }
    for (const NodeSide side : {NodeSide::Left, NodeSide::Right}) {
        if (const std::optional<WallHit> hit = ProbeNodeSide(document, measure.probes, side))
            measure.walls.push_back({side, *hit});
    }
    return measure;
}

}  // namespace lib3d
