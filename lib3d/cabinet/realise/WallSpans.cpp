// Free runs along walls and ceiling heights over floors.
#include "lib3d/cabinet/realise/WallSpans.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/WallFaces.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>

#include <algorithm>
#include <string_view>

namespace lib3d {
namespace {

using irr::core::vector3df;

// The wall as the active camera sees it: its first floor corner, the unit direction to the
// second and the length between them (scene units, on the floor plane).
struct WallFrame {
    vector3df first;
    vector3df direction;
    double length = 0.0;

    // The horizontal distance of a point from the first corner, negative against the direction.
    [[nodiscard]] double Along(const vector3df& point) const
    {
        const vector3df offset(point.X - first.X, 0.0f, point.Z - first.Z);
        const double distance = offset.getLength();
        return offset.dotProduct(direction) < 0.0f ? -distance : distance;
    }
};

WallFrame FrameOfWall(CabinetRealiser& realiser, irr::scene::ISceneNode& wall)
{
    const auto [first, second] = GetWallFloorEnds(realiser, wall);
    WallFrame frame;
    frame.first = first;
    frame.direction = second - first;
    frame.length = frame.direction.getLength();
    if (frame.length != 0.0)
        frame.direction.normalize();
    return frame;
}

// The opening's casing when it meets the wall, else the opening itself when it meets the wall
// with its depth doubled (an opening sits inside the wall's thickness); null otherwise.
irr::scene::ISceneNode* OpeningOnWall(CabinetRealiser& realiser, irr::scene::ISceneNode& opening,
                                      const irr::core::aabbox3df& wallBox)
{
    if (irr::scene::ISceneNode* casing = realiser.Host().FindCasingAroundNode(&opening);
        casing && WorldBox(*casing).intersectsWithBox(wallBox))
        return casing;
    // Doubled in the node's own frame before it is turned: a turned opening keeps its turn.
    irr::core::aabbox3df box = opening.getBoundingBox();
    box.MinEdge.Z *= 2.0f;
    box.MaxEdge.Z *= 2.0f;
    box.repair();
    opening.getAbsoluteTransformation().transformBoxEx(box);
    return box.intersectsWithBox(wallBox) ? &opening : nullptr;
}

bool IsColumnAgainstWall(const SceneDocument& document, irr::scene::ISceneNode& node,
                         const irr::scene::ISceneNode& wall)
{
    if (quvavr::GetNodeKind(&node) != NodeKindModel || !Contains(node.getName(), "方柱"))
        return false;
    const float depth = protocol::MmToScene(GetNodeSize(node).Y);
    return FindNearestNodeAlongRay(document, node.getAbsolutePosition(), depth, NodeKindWall) == &wall;
}

// The first opening or column whose span holds the reference position strictly.
struct ObstacleAround {
    irr::scene::ISceneNode* node = nullptr;
    double start = 0.0;  // scene units along the wall
    double width = 0.0;  // mm
};

// The run [left, right] around position s (scene units along the wall).
struct WallRun {
    double left = 0.0;
    double right = 0.0;
    ObstacleAround around;
};

// Where a cabinet on the wall starts and ends along it; wall panelling also runs round the side
// columns that stand out past its ends.
std::pair<double, double> CabinetExtent(const CComposeGroup& composition, const WallFrame& frame, bool withColumns)
{
    const ObjectPlacement& place = composition.placement;
    const double t = frame.Along(PlanToScene(place.PositionX, place.PositionY, place.PositionZ));
    double start = t;
    double end = t + protocol::MmToScene(place.SizeX);
    if (withColumns) {
        if (const CGuiGroup* left = composition.FindLeftSideColumn(); left && left->placement.PositionX < 0)
            start = t + protocol::MmToScene(left->placement.PositionX);
        if (const CGuiGroup* right = composition.FindRightSideColumn();
            right && right->placement.PositionX + right->placement.SizeX > place.SizeX)
            end = t + protocol::MmToScene(right->placement.PositionX + right->placement.SizeX);
    }
    return {start, end};
}

WallRun MeasureRun(CabinetRealiser& realiser, irr::scene::ISceneNode& wall, const WallFrame& frame, double s,
                   const CComposeGroup* self, bool withColumns = false)
{
    WallRun run{0.0, frame.length, {}};
    std::vector<CComposeGroup*> compositions;
    realiser.ListCompositionsOnWall(&wall, compositions);
    for (const CComposeGroup* composition : compositions) {
        if (composition == self)
            continue;
        const auto [t, end] = CabinetExtent(*composition, frame, withColumns);
        if (t < s && end > run.left)
            run.left = end;
        if (t > s && t < run.right)
            run.right = t;
    }
    for (const int side : {0, 1}) {
        realiser.FindAdjacentCompositions(&wall, side, compositions);
        for (const CComposeGroup* composition : compositions) {
            const double depth = protocol::MmToScene(composition->placement.SizeY);
            if (side == 0)
                run.left = std::max(run.left, depth);
            else
                run.right = std::min(run.right, frame.length - depth);
        }
    }
    const SceneDocument& document = realiser.Host().Document();
    const irr::core::aabbox3df wallBox = WorldBox(wall);
    for (irr::scene::ISceneNode* node : document.nodeList) {
        irr::scene::ISceneNode* obstacle = nullptr;
        if (quvavr::GetNodeKind(node) == NodeKindOpening)
            obstacle = OpeningOnWall(realiser, *node, wallBox);
        else if (IsColumnAgainstWall(document, *node, wall))
            obstacle = node;
        if (!obstacle)
            continue;
        const double width = GetNodeSize(*obstacle).X;
        const double c = frame.Along(obstacle->getAbsolutePosition()) - protocol::MmToScene(width) / 2;
        const double end = c + protocol::MmToScene(width);
        if (c < s && s < end && !run.around.node)
            run.around = {obstacle, c, width};
        if (c < s)
            run.left = std::max(run.left, end);
        else if (c > s)
            run.right = std::min(run.right, c);
    }
    return run;
}

}  // namespace

std::pair<vector3df, vector3df> GetWallFloorEnds(CabinetRealiser& realiser, irr::scene::ISceneNode& wall)
{
    vector3df eye;
    if (const irr::scene::ICameraSceneNode* camera = realiser.Host().MakeBuild().scene.getActiveCamera())
        eye = camera->getAbsolutePosition();
    auto [first, second] = GetNodeFloorDiagonal(&wall, eye.X, eye.Z);
    // The diagonal runs from the box's lowest to its highest corner: both ends are taken on the floor.
    first.Y = second.Y = std::min(first.Y, second.Y);
    // A partition's face runs on into the walls it meets: the room's corners are where it leaves them.
    const std::vector<WallFace> faces = WallFaces(realiser.Host().Document());
    return {EndOutOfCrossingWalls(faces, wall, first, second), EndOutOfCrossingWalls(faces, wall, second, first)};
}

double GetCeilingHeightOverFloor(CabinetRealiser& realiser, irr::scene::ISceneNode& floor)
{
    double height = WorldBox(floor).MaxEdge.Y;
    const std::vector<irr::scene::ISceneNode*> ceilings =
        realiser.Host().CollectNodesOfKindOnFloor(&floor, NodeKindCeiling);
    for (std::size_t i = 0; i < ceilings.size(); ++i) {
        const double y = ceilings[i]->getAbsolutePosition().Y;
        if (i == 0 || y < height)
            height = y;
    }
    for (const std::unique_ptr<CComposeGroup>& composition : realiser.Lists().compositions) {
        if (composition->GoodsType == "吊顶" && protocol::SceneToMm(height) > composition->placement.PositionZ)
            height = protocol::MmToScene(composition->placement.PositionZ);
    }
    return height;
}

double MeasureWallSpan(CabinetRealiser& realiser, irr::scene::ISceneNode& wall, const vector3df& point, double& left)
{
    const WallFrame frame = FrameOfWall(realiser, wall);
    const WallRun run = MeasureRun(realiser, wall, frame, frame.Along(point), nullptr);
    left = protocol::SceneToMm(run.left);
    return protocol::SceneToMm(run.right - run.left);
}

double MeasurePanellingRun(CabinetRealiser& realiser, irr::scene::ISceneNode& wall, const vector3df& point,
                           double& offset, double& baseHeight, double& height)
{
    const WallFrame frame = FrameOfWall(realiser, wall);
    const double wallBase = protocol::SceneToMm<double>(frame.first.Y);
    const double wallHeight = GetNodeSize(wall).Z;
    baseHeight = wallBase;
    height = wallHeight;
    const WallRun run = MeasureRun(realiser, wall, frame, frame.Along(point), nullptr, true);
    if (const ObstacleAround& around = run.around; around.node) {
        // Over or under the opening: the panelling fills the wall above it, or below it.
        offset = protocol::SceneToMm(around.start);
        const double obstacleY = around.node->getAbsolutePosition().Y;
        if (point.Y > obstacleY) {
            baseHeight = protocol::SceneToMm(obstacleY) + GetNodeSize(*around.node).Z;
            height = wallBase + wallHeight - baseHeight;
        } else {
            height = protocol::SceneToMm(obstacleY - frame.first.Y);
        }
        return around.width;
    }
    offset = protocol::SceneToMm(run.left);
    return protocol::SceneToMm(run.right - run.left);
}

int GetCompositionWallSpan(CabinetRealiser& realiser, CComposeGroup& composition, std::vector<double>& span)
{
    span.clear();
    irr::scene::ISceneNode* wall = composition.wallNode;
    if (!wall)
        return 0;
    const WallFrame frame = FrameOfWall(realiser, *wall);
    const ObjectPlacement& place = composition.placement;
    const double s = frame.Along(PlanToScene(place.PositionX, place.PositionY, place.PositionZ));
    const WallRun run = MeasureRun(realiser, *wall, frame, s, &composition);
    // Standing within an opening or column leaves no run to fill: the closing boards read no values.
    if (run.around.node)
        return 0;
    const double base = protocol::SceneToMm<double>(frame.first.Y);
    double height = GetNodeSize(*wall).Z;
    if (irr::scene::ISceneNode* floor = realiser.Host().MakeBuild().services.FindFloorUnderNode(*wall))
        height = protocol::SceneToMm(GetCeilingHeightOverFloor(realiser, *floor)) - base;
    span = {height + base - place.PositionZ, base - place.PositionZ, protocol::SceneToMm(run.left - s),
            protocol::SceneToMm(run.right - s)};
    return 4;
}

void KeepWithinWallEnds(CabinetRealiser& realiser, CComposeGroup& composition)
{
    irr::scene::ISceneNode* wall = composition.wallNode;
    if (!wall)
        return;
    const WallFrame frame = FrameOfWall(realiser, *wall);
    if (frame.length == 0.0)
        return;
    // The two ends of the composition's width, as distances along the wall from its first corner.
    const auto along = [&](const Vec3d& plan) {
        const vector3df point = PlanToScene(plan.x, plan.y, plan.z);
        return static_cast<double>(vector3df(point.X - frame.first.X, 0.0f, point.Z - frame.first.Z)
                                       .dotProduct(frame.direction));
    };
    const Vec3d origin = composition.LocalToWorld({});
    const double a = along(origin);
    const double b = along(composition.LocalToWorld({composition.placement.SizeX, 0, 0}));
    double shift = std::min(0.0, frame.length - std::max(a, b));
    shift = std::max(shift, -std::min(a, b));
    if (shift == 0.0)
        return;
    const vector3df moved = PlanToScene(origin.x, origin.y, origin.z) + frame.direction * static_cast<float>(shift);
    const Vec3d at = SceneToPlan(moved);
    composition.placement.PositionX = at.x;
    composition.placement.PositionY = at.y;
}

}  // namespace lib3d
