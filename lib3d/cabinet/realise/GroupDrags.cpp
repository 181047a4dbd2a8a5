// Cabinet groups dragged with the mouse: whole cabinets along their wall, inner groups across,
// up and down and in depth within their cabinet and bay.
#include "lib3d/cabinet/realise/GroupDrags.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/cabinet/realise/TemplateBoardCuts.h"
#include "lib3d/cabinet/realise/WardrobeBoxes.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/models/ModelPlacement.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneLineHits.h"
#include "protocol/Units.h"

#include <matrix4.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace lib3d {
namespace {

using irr::core::vector3df;

// A whole cabinet this near a wall end or a neighbour snaps to it: 10 mm.
constexpr float kSnapReach = 0.1f;
constexpr double kNearTolerance = 10.0;

double DragVar(const CGuiGroup& group, std::string_view nick, double fallback)
{
    double value = 0.0;
    return group.GetVarValue(nick, value) ? value : fallback;
}

vector3df ScenePositionOf(const CCabinetPart& part)
{
    const ObjectPlacement& p = part.placement;
    return PlanToScene(p.PositionX, p.PositionY, p.PositionZ);
}

void StoreScenePosition(CCabinetPart& part, const vector3df& scene)
{
    const Vec3d plan = SceneToPlan(scene);
    part.placement.PositionX = plan.x;
    part.placement.PositionY = plan.y;
    part.placement.PositionZ = plan.z;
}

void MoveNodes(const std::vector<irr::scene::ISceneNode*>& nodes, const vector3df& offset)
{
    for (irr::scene::ISceneNode* node : nodes) {
        node->setPosition(node->getPosition() + offset);
        node->updateAbsolutePosition();
    }
}

// Boards and models beside a moved board keep their sizes; bays and drawers stretch.
bool Stretches(const CGuiGroup& group)
{
    return !ContainsAny(group.GoodsType, {"竖板", "侧板", "模型"});
}

// The parent's width axis in the scene: its turns applied to the engine's x, negated (the plan's
// x runs against the engine's).
vector3df WidthAxisOf(const CGuiGroup& parent)
{
    irr::core::matrix4 turn;
    turn.setRotationDegrees({static_cast<float>(parent.RotationX), static_cast<float>(parent.placement.RotationZ),
                             static_cast<float>(parent.RotationY)});
    vector3df axis(1.0f, 0.0f, 0.0f);
    turn.rotateVect(axis);
    return (-axis).normalize();
}

// A whole cabinet slid by `along` on its wall: refused past either end while moving outwards;
// with `snap` it meets a wall end within reach, then a neighbour on the same wall.
bool SlideAlongWall(CabinetRealiser& realiser, CGuiGroup& item, irr::scene::ISceneNode& wall, float along, bool snap)
{
    const WallSlide run = GetWallSlide(realiser, wall);
    const vector3df before = ScenePositionOf(item);
    vector3df moved = before + run.direction * along;
    const float start = run.Along(moved);
    const float end = start + protocol::MmToScene(static_cast<float>(item.placement.SizeX));
    if ((start < 0.0f && along < 0.0f) || (end > run.length && along > 0.0f))
        return false;
    if (snap) {
        if (std::fabs(start) < kSnapReach)
            moved -= run.direction * start;
        else if (std::fabs(end - run.length) < kSnapReach)
            moved += run.direction * (run.length - end);
    }
    std::vector<irr::scene::ISceneNode*> models;
    auto* composition = dynamic_cast<CComposeGroup*>(&item);
    if (composition)
        realiser.ListModelsInsideGroup(*composition, models);
    StoreScenePosition(item, moved);
    if (snap && composition) {
        std::vector<CComposeGroup*> onWall;
        realiser.ListCompositionsOnWall(&wall, onWall);
        for (CComposeGroup* other : onWall) {
            if (other != composition && composition->IsNear(*other, kNearTolerance))
                composition->SnapBeside(*other);
        }
    }
    item.RebuildNodes();
    MoveNodes(models, ScenePositionOf(item) - before);
    // The move is a cabinet edit like any other: the gesture's end records it for undo.
    return true;
}

// A free cabinet under a ceiling product turns to it, rises onto its underside and ends, at the
// latest, at the product's far corner.
void FitUnderCeiling(CabinetRealiser& realiser, CGuiGroup& item)
{
    irr::scene::ISceneNode* ceiling = FindCeilingOverGroup(realiser, item);
    if (!ceiling)
        return;
    realiser.RotateGroupNodes(item, ceiling->getRotation().Y + 180.0);
    const irr::core::plane3df face = GetFacePlane(ceiling, 0);
    vector3df point = ScenePositionOf(item);
    vector3df onFace;
    if (!face.getIntersectionWithLine(point, -face.Normal, onFace))
        return;
    point = onFace;
    const Vec3d centre = item.GetWorldCenter();
    const vector3df world = PlanToScene(centre.x, centre.y, centre.z);
    const auto [first, second] = GetNodeFloorDiagonal(ceiling, world.X, world.Z);
    const float width = protocol::MmToScene(static_cast<float>(item.placement.SizeX));
    const float room = point.getDistanceFrom(second);
    if (width > room) {
        vector3df direction = second - first;
        direction.normalize();
        point -= direction * (width - room);
    }
    StoreScenePosition(item, point);
    realiser.UpdateGroupNodeTransforms(item);
}

// An inner group moved across its cabinet by `length` (scene units) in the direction `sign`,
// within the cabinet's sides and its bay; the bays beside a "中竖板" follow.
bool SlideInCabinet(CabinetRealiser& realiser, CGuiGroup& item, float sign, float length)
{
    CGuiGroup& parent = *item.parent;
    const double t = DragVar(parent, "T", 18.0);
    const double tl = DragVar(parent, "TL", t);
    const double tr = DragVar(parent, "TR", t);
    const bool left = sign < 0.0f;
    const double x = item.placement.PositionX + protocol::SceneToMm<double>(sign * length);
    if ((x < tl && left && tl > 0.0) || (x + item.placement.SizeX > parent.placement.SizeX - tr && !left && tr > 0.0))
        return false;
    const double bay = GroupBayDistance(realiser, item, left ? BayLeft : BayRight);
    if (bay >= 0.0 && bay < length)
        length = static_cast<float>(bay);
    if (length <= 0.0f)
        return false;

    std::vector<CCabinetPart*> leftSide;
    std::vector<CCabinetPart*> rightSide;
    const bool middleBoard = item.GoodsType == "中竖板";
    if (middleBoard) {
        item.CollectSiblingsLeft(leftSide);
        item.CollectSiblingsRight(rightSide);
    }
    const float shift = sign * length;
    item.placement.PositionX += protocol::SceneToMm<double>(shift);
    item.RebuildNodes();
    if (!middleBoard)
        return true;
    // The middle board widens the bays on one side and narrows those on the other; a bay that
    // would lose its whole width keeps it.
    const auto resize = [&](CCabinetPart* part, float widen) -> CGuiGroup* {
        CGuiGroup* bay = AsGroup(part);
        if (!bay || !Stretches(*bay))
            return nullptr;
        const ObjectPlacement& p = bay->placement;
        const float w = protocol::MmToScene(static_cast<float>(p.SizeX)) + widen;
        const float d = protocol::MmToScene(static_cast<float>(p.SizeY));
        const float h = protocol::MmToScene(static_cast<float>(p.SizeZ));
        if (w <= 0.0f || d <= 0.0f || h <= 0.0f)
            return nullptr;
        realiser.ClampGroupSize(*bay, protocol::SceneToMm<double>(w), protocol::SceneToMm<double>(d),
                                protocol::SceneToMm<double>(h));
        return bay;
    };
    for (CCabinetPart* part : leftSide)
        (void)resize(part, shift);
    for (CCabinetPart* part : rightSide) {
        if (CGuiGroup* bay = resize(part, -shift)) {
            bay->placement.PositionX += protocol::SceneToMm<double>(shift);
            realiser.UpdateGroupNodeTransforms(*bay);
        }
    }
    return true;
}

// A group's height changed by `grow` scene units when it stays above 0.
void GrowHeight(CabinetRealiser& realiser, CGuiGroup& group, float grow)
{
    const ObjectPlacement& p = group.placement;
    const float w = protocol::MmToScene(static_cast<float>(p.SizeX));
    const float d = protocol::MmToScene(static_cast<float>(p.SizeY));
    const float h = protocol::MmToScene(static_cast<float>(p.SizeZ)) + grow;
    if (w > 0.0f && d > 0.0f && h > 0.0f)
        realiser.ClampGroupSize(group, protocol::SceneToMm<double>(w), protocol::SceneToMm<double>(d),
                                protocol::SceneToMm<double>(h));
}

// A board of a wardrobe's order dragged: the template's shelves, rod and drawer it crosses are
// cut where it now stands, and laid whole again where it left them, at every step of the drag.
bool FollowDraggedBoard(CabinetRealiser& realiser, CGuiGroup& board, bool moved)
{
    auto* composition = dynamic_cast<CComposeGroup*>(board.parent);
    if (moved && composition && (IsOrderDivider(board) || IsOrderShelf(board))) {
        FitTemplateBoards(*composition);
        realiser.UpdateGroupNodeTransforms(*composition);
    }
    return moved;
}

}  // namespace

CGuiGroup* FindDraggedItem(CGuiGroup& group)
{
    if (!group.IsCabinetBodyMember() && group.MoveType != -1)
        return &group;
    CGuiGroup* parent = group.parent;
    return parent && parent->MoveType != -1 ? parent : nullptr;
}

WallSlide GetWallSlide(CabinetRealiser& realiser, irr::scene::ISceneNode& wall)
{
    const auto [first, second] = GetWallFloorEnds(realiser, wall);
    const vector3df diagonal(second.X - first.X, 0.0f, second.Z - first.Z);
    const irr::core::matrix4& frame = wall.getAbsoluteTransformation();
    vector3df x(1.0f, 0.0f, 0.0f);
    vector3df z(0.0f, 0.0f, 1.0f);
    frame.rotateVect(x);
    frame.rotateVect(z);
    x.Y = z.Y = 0.0f;
    x.normalize();
    z.normalize();
    // A wall is longer than it is thick: of its two level axes, the length is the one the
    // diagonal runs along most.
    vector3df axis = std::fabs(diagonal.dotProduct(x)) >= std::fabs(diagonal.dotProduct(z)) ? x : z;
    if (axis.dotProduct(diagonal) < 0.0f)
        axis = -axis;
    WallSlide run;
    run.start = first;
    run.direction = axis;
    run.length = diagonal.dotProduct(axis);
    return run;
}

irr::scene::ISceneNode* FindCeilingOverGroup(CabinetRealiser& realiser, const CGuiGroup& group)
{
    std::vector<irr::scene::ISceneNode*> nodes;
    group.CollectNodeRefs(nodes);
    for (irr::scene::ISceneNode* node : nodes) {
        if (irr::scene::ISceneNode* ceiling = FindCeilingOverNode(realiser.Host().Document(), *node, false))
            return ceiling;
    }
    return nullptr;
}

bool DragGroupSideways(CabinetRealiser& realiser, CGuiGroup& group, const vector3df& drag, bool snap)
{
    CGuiGroup* item = FindDraggedItem(group);
    if (!item)
        return false;
    irr::scene::ISceneNode* wall = item->wallNode ? item->wallNode : item->parent ? item->parent->wallNode : nullptr;
    vector3df axis;
    if (wall) {
        const WallSlide run = GetWallSlide(realiser, *wall);
        if (!item->parent)
            return SlideAlongWall(realiser, *item, *wall, drag.dotProduct(run.direction), snap);
        axis = run.direction;
    } else if (item->parent) {
        axis = WidthAxisOf(*item->parent);
    }
    if (item->parent) {
        const float along = drag.dotProduct(axis);
        return FollowDraggedBoard(realiser, *item,
                                  SlideInCabinet(realiser, *item, along < 0.0f ? -1.0f : 1.0f, std::fabs(along)));
    }

    // A free cabinet, on no wall.
    if (drag.getLengthSQ() == 0.0f)
        return false;
    std::vector<irr::scene::ISceneNode*> models;
    auto* composition = dynamic_cast<CComposeGroup*>(item);
    if (composition)
        realiser.ListModelsInsideGroup(*composition, models);
    const vector3df before = ScenePositionOf(*item);
    StoreScenePosition(*item, before + drag);
    item->RebuildNodes();
    if (snap) {
        FitUnderCeiling(realiser, *item);
        if (composition) {
            for (CGuiGroup* other : realiser.CompositionList()) {
                auto* neighbour = dynamic_cast<CComposeGroup*>(other);
                if (neighbour && neighbour != composition && composition->IsNear(*neighbour, kNearTolerance))
                    composition->SnapBeside(*neighbour);
            }
        }
    }
    MoveNodes(models, ScenePositionOf(*item) - before);
    return true;
}

bool DragGroupVertically(CabinetRealiser& realiser, CGuiGroup& group, float step)
{
    CGuiGroup* item = group.IsCabinetBodyMember() ? group.parent : &group;
    std::vector<irr::scene::ISceneNode*> nodes;
    if (item)
        item->CollectNodeRefs(nodes);
    if (!item || item->MoveType == -1 || nodes.empty())
        return false;
    if (CGuiGroup* parent = item->parent) {
        const double t = DragVar(*parent, "T", 18.0);
        const double z = item->placement.PositionZ + protocol::SceneToMm<double>(step);
        if (z < t || z + item->placement.SizeZ > parent->placement.SizeZ - t)
            return false;
        const double bay = GroupBayDistance(realiser, *item, step > 0.0f ? BayTop : BayBottom);
        if (bay >= 0.0 && bay < std::fabs(step))
            step = static_cast<float>(step > 0.0f ? bay : -bay);
    }
    if (step == 0.0f)
        return false;
    std::vector<CCabinetPart*> below;
    std::vector<CCabinetPart*> above;
    const bool shelf = item->parent && (item->GoodsType == "中横板" || item->GoodsType == "层板");
    if (shelf) {
        item->CollectSiblingsBelow(below);
        item->CollectSiblingsAbove(above);
    }
    MoveNodes(nodes, {0.0f, step, 0.0f});
    if (item->parent)
        item->placement.PositionZ += protocol::SceneToMm<double>(step);
    else
        StoreScenePosition(*item, ScenePositionOf(*item) + vector3df(0.0f, step, 0.0f));
    // Vertical boards standing on the shelf or hanging from it follow it.
    for (CCabinetPart* part : below) {
        if (CGuiGroup* board = AsGroup(part); board && Contains(board->GoodsType, "竖板"))
            GrowHeight(realiser, *board, step);
    }
    for (CCabinetPart* part : above) {
        if (CGuiGroup* board = AsGroup(part); board && Contains(board->GoodsType, "竖板")) {
            board->placement.PositionZ += protocol::SceneToMm<double>(step);
            realiser.UpdateGroupNodeTransforms(*board);
            GrowHeight(realiser, *board, -step);
        }
    }
    return FollowDraggedBoard(realiser, *item, true);
}

bool DragGroupInDepth(CabinetRealiser& realiser, CGuiGroup& group, float step)
{
    const CGuiGroup* parent = group.parent;
    if (!parent || group.MoveType == -1)
        return false;
    const double t = DragVar(*parent, "T", 18.0);
    const double gd = DragVar(*parent, "GD", 100.0);
    const double bd = DragVar(*parent, "BD", 18.0);
    const double y = std::max(group.placement.PositionY + protocol::SceneToMm<double>(step), bd);
    if (y > parent->placement.SizeY - t - gd - 100.0 || y == group.placement.PositionY)
        return false;
    group.placement.PositionY = y;
    realiser.UpdateGroupNodeTransforms(group);
    return true;
}

}  // namespace lib3d
