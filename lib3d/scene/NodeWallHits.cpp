// The walls that a standing object's probes meet.
#include "lib3d/scene/NodeWallHits.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodePicks.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <matrix4.h>
#include <triangle3d.h>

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
    // Both ends move by the same offset, so the cast run stays parallel to the original and has
    // the same length.
    const irr::core::line3df run(from + offFace, end + offFace);
    const float length = static_cast<float>(run.getLength());
    vector3df point;
    const irr::scene::ISceneNode* met = FindWallFaceAlongLine(document, run, &point);
    // Meeting the wall itself is no obstacle, and a run without length would divide by zero below.
    if (!met || met == &wall || length <= 0.0f)
        return end;
    const float reached = static_cast<float>(point.getDistanceFrom(run.start));
    // Carries the share covered on the shifted run back to the original line. A run of 100 met at
    // 40 ends at 0.4 of the way from `from` to `end`. A hit at or past the end changes nothing.
    return reached < length ? from + (end - from) * (reached / length) : end;
}

// What a guide stops at: the models and the cabinets' parts standing in the room.
bool IsGuideStopKind(int kind)
{
    return IsPlainModelKind(kind) || kind == NodeKindCabinetBoard || kind == NodeKindCabinetBar
           || kind == NodeKindCabinetSweep;
}

// Our mesh nodes carry their mirror in their transformation; other nodes mirror their mesh's x.
bool MirrorsMeshPositions(const irr::scene::ISceneNode& node)
{
    return quvavr::GetNodeFlip(&node) != 0 && !quvavr::AsMeshNode(&node);
}

// The node's own box, mirrored with its mesh.
irr::core::aabbox3df LocalPieceBox(const irr::scene::ISceneNode& node)
{
    irr::core::aabbox3df box = node.getBoundingBox();
    // The mirrored corners are added to the box instead of replacing it, so it spans both
    // positions. An X range of 2 to 5 becomes -5 to 5.
    if (MirrorsMeshPositions(node)) {
        box.addInternalPoint(-box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z);
        box.addInternalPoint(-box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z);
    }
    return box;
}

// The point is taken into the piece's own space, so a turned piece is tested against its tight box
// and not a wider world box. A transform without an inverse counts as not holding the point.
bool BoxHoldsPoint(const irr::scene::ISceneNode& node, vector3df point)
{
    irr::core::matrix4 toLocal;
    if (!node.getAbsoluteTransformation().getInverse(toLocal))
        return false;
    toLocal.transformVect(point);
    // The test is strict: a point exactly on the box's surface is not held, so a piece that only
    // touches the start can still be met.
    return LocalPieceBox(node).isPointTotalInside(point);
}

// How far along the segment it first crosses a triangle of the node's mesh, from either side.
std::optional<float> FirstMeshCrossing(const irr::core::line3df& segment, irr::scene::ISceneNode& node)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    const vector3df direction = segment.getVector();
    const float lengthSQ = static_cast<float>(direction.getLengthSQ());
    // The squared length is the divisor further down, so a segment without length has to leave
    // here.
    if (!mesh || lengthSQ <= 0.0f)
        return std::nullopt;
    const irr::core::matrix4& toWorld = node.getAbsoluteTransformation();
    irr::core::aabbox3df box = LocalPieceBox(node);
    // The world box encloses the turned local box, so a segment that misses it can skip the walk
    // through the triangles.
    toWorld.transformBoxEx(box);
    if (!SegmentMeetsBox(segment, box))
        return std::nullopt;
    const bool mirrored = MirrorsMeshPositions(node);
    std::optional<float> first;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        for (irr::u32 i = 0; i + 2 < buffer.getIndexCount(); i += 3) {
            irr::core::triangle3df triangle;
            vector3df* corners[] = {&triangle.pointA, &triangle.pointB, &triangle.pointC};
            for (irr::u32 k = 0; k < 3; ++k) {
                *corners[k] = GetVertexPosition(buffer, IndexAt(buffer, i + k));
                if (mirrored)
                    corners[k]->X = -corners[k]->X;
                toWorld.transformVect(*corners[k]);
            }
            vector3df hit;
            // Only hits between the segment's two ends count. No facing test is made, so a
            // mirrored mesh needs its X negated but not its corners reordered.
            if (!triangle.getIntersectionWithLimitedLine(segment, hit))
                continue;
            // Projects the hit onto the segment and divides by the squared length, giving a share
            // instead of a distance. On a segment of length 10, a hit 4 from the start gives 40 /
            // 100 = 0.4.
            const float along = static_cast<float>((hit - segment.start).dotProduct(direction)) / lengthSQ;
            if (!first || along < *first)
                first = along;
        }
    }
    return first;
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
    // The distance runs from the side's face point, not from the start of the probe's segment.
    hit.distance = static_cast<float>(probes[side].facePoint.getDistanceFrom(hit.point));
    return hit;
}

bool StandsAgainst(const std::optional<WallHit>& hit)
{
    // A side without a hit is never against a wall, and a distance equal to the limit does not
    // count either.
    return hit && hit->distance < AgainstWallDistance;
}

std::optional<SideClearances> MeasureRoomSideClearances(const SceneDocument& document,
                                                        const irr::scene::ISceneNode& wall, const vector3df& leftFace,
                                                        const vector3df& rightFace)
{
    // This gives the runs to the wall's own ends. The steps below can only shorten them, and
    // leftPoint and rightPoint stay as measured.
    std::optional<SideClearances> clearances = MeasureSideClearances(wall, leftFace, rightFace);
    if (!clearances)
        return std::nullopt;
    // Across the wall's face towards the object.
    vector3df offFace(0.0f, 0.0f, 1.0f);
    wall.getAbsoluteTransformation().rotateVect(offFace);
    // Dropping Y keeps the offset level. If the wall's z axis stood upright nothing would remain,
    // and the zero vector is then left alone, so the runs are cast without an offset.
    offFace.Y = 0.0f;
    if (offFace.getLengthSQ() > 0.0f)
        offFace.normalize();
    // The vector from the point on the wall to the object's face shows which side the object is
    // on. A negative product means the offset points away from it and has to be reversed.
    if (offFace.dotProduct(leftFace - clearances->leftPoint) < 0.0f)
        offFace = -offFace;
    offFace *= RunOffFace;
    clearances->leftEnd = RunEnd(document, wall, clearances->leftPoint, clearances->leftEnd, offFace);
    clearances->rightEnd = RunEnd(document, wall, clearances->rightPoint, clearances->rightEnd, offFace);
    return clearances;
}

NodeWallMeasure MeasureNodeWalls(const SceneDocument& document, irr::scene::ISceneNode& node)
{
    // Engine nodes keep their last computed world transform, so it is refreshed before the probes
    // are built from it. Otherwise a node that has just moved could be measured at its old place.
    node.updateAbsolutePosition();
    NodeWallMeasure measure{PieceWallProbes(node), {}, std::nullopt};
    for (const NodeSide side : {NodeSide::Front, NodeSide::Back}) {
        const std::optional<WallHit> hit = ProbeNodeSide(document, measure.probes, side);
        if (!hit)
            continue;
        // The wall is listed before the check, so when `along` is set it belongs to the last
        // entry.
        measure.walls.push_back({side, *hit});
        if (StandsAgainst(hit)) {
            measure.along = MeasureRoomSideClearances(document, *hit->wall, measure.probes[NodeSide::Left].facePoint,
                                                      measure.probes[NodeSide::Right].facePoint);
            // When no clearances can be had, the loop goes on to the next side, and the left and
            // right probes still run if that gives none either.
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

std::optional<float> FirstPieceAlong(const SceneDocument& document, const irr::scene::ISceneNode& node,
                                     const irr::core::line3df& segment)
{
    std::optional<float> first;
    for (irr::scene::ISceneNode* piece : document.nodeList) {
        // The box test comes last because it has to invert the piece's transform. The cheaper
        // checks drop null entries, the node itself, hidden pieces, other kinds and the room's
        // structure first.
        if (!piece || piece == &node || !piece->isVisible() || !IsGuideStopKind(quvavr::GetNodeKind(piece))
            || Listed(document.structureList, piece) || BoxHoldsPoint(*piece, segment.start))
            continue;
        // The smallest share wins whatever the list order: crossings at 0.7 and then 0.3 give 0.3.
        if (const std::optional<float> along = FirstMeshCrossing(segment, *piece); along && (!first || *along < *first))
            first = along;
    }
    return first;
}

}  // namespace lib3d
