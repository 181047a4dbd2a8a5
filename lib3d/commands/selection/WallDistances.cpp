// A standing object's size and distances to the walls around it, for the host's property panel, and
// moving it to a given distance from one of them.
#include "lib3d/commands/selection/WallDistances.h"

#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/commands/reports/RoomDistances.h"

#include "lib3d/mesh/NodeWallProbes.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/NodeWallHits.h"
#include "lib3d/scene/SceneLineHits.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <optional>

namespace lib3d {

namespace {

using irr::core::vector3df;

// Two equal points give the zero vector instead of a division by zero length, and a move along it
// goes nowhere.
vector3df UnitToward(const vector3df& from, const vector3df& to)
{
    vector3df direction = to - from;
    if (direction.getLengthSQ() > 0.0f)
        direction.normalize();
    return direction;
}

// Null counts as not measured, so both commands can pass the selection on unchecked.
bool MeasuredKind(const irr::scene::ISceneNode* node)
{
    return node && IsPlainModelKind(quvavr::GetNodeKind(node));
}

}  // namespace

std::string NodeWallPositionText(const SceneSession& s, irr::scene::ISceneNode& node)
{
    const NodeWallMeasure measure = MeasureNodeWalls(s.document, node);
    if (measure.walls.empty())
        return {};
    // Indexed by the number of the wall's side, so the order here must follow the values of
    // NodeSide; changing one without the other would mislabel the distances.
    static constexpr const char* Keys[] = {"front", "back", "left", "right"};
    std::string text;
    // Only sides whose probe met a wall are written, so the host may get "front=500&left=1200" and
    // no other side.
    for (const SideWall& wall : measure.walls)
        text += std::string(text.empty() ? "" : "&") + Keys[static_cast<int>(wall.side)] + "="
                + IntToText(SceneToWholeMillimetres(wall.hit.distance));
    if (measure.along)
        text += "&" + NodeSideClearanceText(*measure.along);
    // Sizes are cut, distances rounded.
    const vector3df size = GetNodeSize(node);
    // GetNodeSize gives width, length, height in X, Y, Z, unlike the scene's vectors, where Y is
    // the height. The cast cuts 599.9 to 599.
    return text + "&width=" + IntToText(static_cast<int>(size.X)) + "&length=" + IntToText(static_cast<int>(size.Y))
           + "&height=" + IntToText(static_cast<int>(size.Z));
}

// Probes once and moves at most once, so the probes still describe the node when the step is
// worked out. After a move they are out of date and must not be used again.
bool SetNodeWallDistance(const SceneSession& s, irr::scene::ISceneNode& node, float distance, int side)
{
    // The probes are taken from where the node stands in the scene, so its absolute transform has
    // to be current first.
    node.updateAbsolutePosition();
    const NodeWallProbes probes = PieceWallProbes(node);
    const auto move = [&node](const vector3df& by) {
        node.setPosition(node.getPosition() + by);
        node.updateAbsolutePosition();
    };
    // Straight away from (or towards) the side's own wall.
    const auto moveFromOwnWall = [&](const WallHit& hit) {
        // The step is the difference between wanted and measured distance: at 30 from the wall, a
        // wanted 50 moves the node 20 away from it, and a wanted 10 gives -20, which is towards
        // it.
        move(UnitToward(hit.point, probes.centre) * (distance - hit.distance));
    };
    switch (side) {
    case 1:
    case 2: {
        const std::optional<WallHit> hit = ProbeNodeSide(s.document, probes, side == 1 ? NodeSide::Back : NodeSide::Front);
        if (!hit)
            return false;
        moveFromOwnWall(*hit);
        return true;
    }
    case 3:
    case 4: {
        const NodeSide measured = side == 3 ? NodeSide::Left : NodeSide::Right;
        const std::optional<WallHit> own = ProbeNodeSide(s.document, probes, measured);
        // Without a wall on the asked side the move is refused, even if the node stands against a
        // front or back wall.
        if (!own)
            return false;
        // The front wall is preferred as the line to measure along; the back is probed only when
        // the node does not stand against the front one.
        std::optional<WallHit> reference = ProbeNodeSide(s.document, probes, NodeSide::Front);
        if (!StandsAgainst(reference))
            reference = ProbeNodeSide(s.document, probes, NodeSide::Back);
        if (StandsAgainst(reference)) {
            const std::optional<SideClearances> clearances = MeasureRoomSideClearances(
                s.document, *reference->wall, probes[NodeSide::Left].facePoint, probes[NodeSide::Right].facePoint);
            if (clearances) {
                // The clearance counts from the node's side face, so the step runs from that face
                // towards the centre: a left clearance of 300 with 500 wanted shifts the node 200
                // away from its left side.
                const float current = side == 3 ? clearances->Left() : clearances->Right();
                move(UnitToward(probes[measured].facePoint, probes.centre) * (distance - current));
                return true;
            }
        }
        // Reached when the node stands free or the clearances could not be measured: the distance
        // then counts from the probe's hit on the side's own wall.
        moveFromOwnWall(*own);
        return true;
    }
    default:
        return false;
    }
}

void PlaceNodeAlongWall(const SceneSession& s, irr::scene::ISceneNode& node, float along, float height)
{
    irr::scene::ISceneNode* wall = FindNearestNodeAlongRay(s.document, node.getPosition(), WallReach, NodeKindWall);
    if (!wall)
        return;
    const auto [first, second] = WallEnds(*wall);
    irr::core::vector3df direction = second - first;
    // Flattened before normalising, so that `along` is a true floor distance even if the wall's
    // ends differ in height.
    direction.Y = 0.0f;
    // A wall whose ends coincide on the floor keeps a zero direction, and the node lands on the
    // first end whatever `along` says.
    if (direction.getLengthSQ() > 0.0f)
        direction.normalize();
    // Counted from the first end, so the order WallEnds returns matters. For a wall from (0,0,0)
    // along X, `along` 200 and `height` 80 give (200,80,0).
    irr::core::vector3df position = first + direction * along;
    position.Y = first.Y + height;
    node.setPosition(position);
}

namespace {

// Scene commands 5110 (the text above to the host) and 5109 (`type`, `dis` in mm) for a
// selected plain model.
void WallPositionReportCommand(SceneSession& s)
{
    if (!MeasuredKind(s.selection.node))
        return;
    const std::string text = NodeWallPositionText(s, *s.selection.node);
    // Nothing is posted when no probe met a wall, so the host gets no event without distances.
    if (!text.empty())
        s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::NodeWallPos) + "&" + text);
}

void SetWallDistanceCommand(SceneSession& s, std::string_view text)
{
    if (!MeasuredKind(s.selection.node))
        return;
    const int side = platform::text::ParseInt(GetRecordValue("type", text));
    // The value is read as whole millimetres and then turned into scene units, which
    // SetNodeWallDistance expects.
    const float distance = protocol::MmToScene(static_cast<float>(platform::text::ParseInt(GetRecordValue("dis", text))));
    static_cast<void>(SetNodeWallDistance(s, *s.selection.node, distance, side));
}

}  // namespace

std::span<const SessionCommandRow> WallDistanceRows()
{
    // Static, because the returned span only points at the rows and must outlive the call.
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandSetWallDistance, Runs<SetWallDistanceCommand>, CommandEnd::Frame},
        {protocol::CommandWallPositionReport, Runs<WallPositionReportCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
