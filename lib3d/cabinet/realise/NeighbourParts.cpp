// Neighbour and joined parts of a board, by the probes of its cabinet.
#include "lib3d/cabinet/realise/NeighbourParts.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/PartProbes.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <cmath>
#include <initializer_list>

namespace lib3d {

namespace {

// Joins are measured to a tenth of a millimetre.
constexpr double kJoinTolerance = 0.1;

// Visible nodes of the groups' parts, of the kinds given, the part's own node left out.
std::vector<irr::scene::ISceneNode*> NeighbourCandidates(CabinetRealiser& realiser, const CCabinetPart& part,
                                                         const std::vector<const CGuiGroup*>& groups,
                                                         std::initializer_list<int> kinds)
{
    // Candidates gather group by group into one list. The part's own node has to be left out,
    // because the probes start inside the part and would otherwise meet its own faces first.
    // Hidden nodes are skipped, so a part the user cannot see counts neither as neighbour nor as
    // join.
    std::vector<irr::scene::ISceneNode*> nodes;
    for (const CGuiGroup* group : groups) {
        const std::vector<irr::scene::ISceneNode*> found =
            CollectProbeCandidates(realiser.Host(), *group, [&](irr::scene::ISceneNode* node) {
                if (node == part.sceneNode || !node->isVisible())
                    return false;
                const int kind = quvavr::GetNodeKind(node);
                for (const int wanted : kinds)
                    if (kind == wanted)
                        return true;
                return false;
            });
        nodes.insert(nodes.end(), found.begin(), found.end());
    }
    return nodes;
}

// The part's middle in the scene, through its composition's and group's frames.
irr::core::vector3df PartMiddle(const CCabinetPart& part, const CGuiGroup& group, const CGuiGroup& composition)
{
    // Half of each size is added to the position, so the middle is exact for a box whose sizes run
    // along its group's axes; the part's own turn is not applied here. A board at x 100 with SizeX
    // 600 gives x 400.
    const ObjectPlacement& p = part.placement;
    // The matrix product applies the group's frame first and the composition's second. Swapping
    // the factors would misplace the middle as soon as either frame is turned.
    irr::core::vector3df origin =
        PlanToScene(p.PositionX + p.SizeX / 2, p.PositionY + p.SizeY / 2, p.PositionZ + p.SizeZ / 2);
    (PartLevelTransform(composition) * PartLevelTransform(group)).transformVect(origin);
    return origin;
}

bool IsCornerPart(const CCabinetPart& part)
{
    // "转角柜侧板" names a side board of a corner cabinet, "左转角板" a corner board.
    const std::size_t at = part.placement.ObjectName.find("转角");
    // Position 0 is refused on purpose: in "转角柜侧板" the word starts the name and describes the
    // cabinet, while in "左转角板" it is found after the first character and describes the board.
    return at != std::string::npos && at > 0;
}

bool JoinsBodyOrProfile(const CGuiGroup& group)
{
    return group.IsCabinetBodyMember() || group.IsProfileBoardGroup();
}

// Whether the part's group and another group of its cabinet can be joined by connectors.
bool GroupsJoin(const CGuiGroup& own, const CGuiGroup& other)
{
    // The test is symmetric, so it does not matter which group owns the part. Body with profile
    // joins, profile with profile joins, and an "L架" group joins either kind. Two body groups do
    // not join unless one of them is an "L架"; the part's own group never depends on this test, as
    // the caller keeps it anyway.
    const bool ownProfile = own.IsProfileBoardGroup();
    const bool otherProfile = other.IsProfileBoardGroup();
    return (own.IsCabinetBodyMember() && otherProfile) || (other.IsCabinetBodyMember() && ownProfile) ||
           (ownProfile && otherProfile) || (Contains(own.GoodsType, "L架") && JoinsBodyOrProfile(other)) ||
           (Contains(other.GoodsType, "L架") && JoinsBodyOrProfile(own));
}

std::vector<const CGuiGroup*> ChildGroups(const CGuiGroup& composition)
{
    std::vector<const CGuiGroup*> groups;
    for (std::size_t i = 0; i < composition.ChildCount(); ++i)
        if (const CGuiGroup* group = AsGroup(composition.Child(i)))
            groups.push_back(group);
    return groups;
}

// Gives an early exit the same shape as a full run: one null for each direction and a count of 0,
// so callers may index the list by direction without asking its size first.
int NoneFound(std::vector<CCabinetPart*>& parts)
{
    parts.assign(ProbeDirectionCount, nullptr);
    return 0;
}

}  // namespace

// Casts one probe for each direction from the part's middle and keeps the hit of each, with no
// check of distance: a board across an empty compartment is a neighbour as much as one that
// touches. Use FindJoinedParts where contact matters.
int FindNeighbourParts(CabinetRealiser& realiser, const CCabinetPart& part, std::vector<CCabinetPart*>& parts)
{
    parts.clear();
    // The part must sit two levels deep, in a group inside a composition. Without both there are
    // no frames to probe in and no sibling groups, so the answer is none found.
    const CGuiGroup* group = part.parent;
    const CGuiGroup* composition = group ? group->parent : nullptr;
    if (!composition)
        return NoneFound(parts);
    std::vector<const CGuiGroup*> groups = ChildGroups(*composition);
    // Doors stand in front of the cabinet and would otherwise be met by the probe to the front.
    // The part's own group is exempt, so that a part of a door still finds the other parts of that
    // door.
    std::erase_if(groups, [&](const CGuiGroup* other) {
        return other != group && (other->GoodsType == "移门" || other->GoodsType == "掩门");
    });
    const std::vector<irr::scene::ISceneNode*> candidates = NeighbourCandidates(
        realiser, part, groups, {NodeKindCabinetBoard, NodeKindCabinetBar, NodeKindCabinetSweep});
    if (candidates.empty())
        return NoneFound(parts);

    const irr::core::vector3df origin = PartMiddle(part, *group, *composition);
    // Directions are taken through the composition's frame, so left and right stay those of the
    // cabinet when it is turned in the room. The group's own turn has no part in them.
    const ProbeDirections directions = GetProbeDirections(PartLevelTransform(*composition));
    int hits = 0;
    for (const irr::core::vector3df& direction : directions) {
        const ProbeHit hit = CastProbe(realiser.Host().Document(), candidates, origin, direction);
        parts.push_back(hit.node ? realiser.FindPartOfNode(hit.node) : nullptr);
        // Counts nodes met, not parts found: a hit on a node that belongs to no part adds 1 here
        // while its entry in the list is null.
        hits += hit.node ? 1 : 0;
    }
    return hits;
}

// Works like FindNeighbourParts, but keeps a hit only where it lies on the part's own surface. A
// plain part is judged by the distance from its middle, which must equal half its size along the
// probe; a corner part's horizontal probes are judged by where the hit lies in the part's own
// coordinates.
int FindJoinedParts(CabinetRealiser& realiser, const CCabinetPart& part, std::vector<CCabinetPart*>& parts)
{
    parts.clear();
    const CGuiGroup* group = part.parent;
    const CGuiGroup* composition = group ? group->parent : nullptr;
    if (!composition)
        return NoneFound(parts);
    std::vector<const CGuiGroup*> groups = ChildGroups(*composition);
    // Groups that connectors cannot join are dropped before probing, so their boards can neither
    // be reported nor stand in the way of a joinable board behind them.
    std::erase_if(groups, [&](const CGuiGroup* other) { return other != group && !GroupsJoin(*group, *other); });
    const std::vector<irr::scene::ISceneNode*> candidates =
        NeighbourCandidates(realiser, part, groups, {NodeKindCabinetBoard, NodeKindCabinetBar});
    if (candidates.empty())
        return NoneFound(parts);

    const ObjectPlacement& p = part.placement;
    const bool corner = IsCornerPart(part);
    irr::core::vector3df origin;
    // The middle of an L-shaped board's bounding box can lie outside the board itself, so its
    // probes start near the inner corner, at half height. LocalToWorld leads straight to the room,
    // hence no group or composition frame is applied afterwards.
    if (corner) {
        // 10 mm inside the corner, where both legs of the board meet.
        const Vec3d inside = part.LocalToWorld({10, 10, p.SizeZ / 2});
        origin = PlanToScene(inside.x, inside.y, inside.z);
    } else {
        origin = PartMiddle(part, *group, *composition);
    }
    // Going by the tests below, each value shuts out one pair of directions: 1 the depth, 2 the
    // width, 3 the height. Another value accepts no join by distance.
    const int thin = part.GetThinAxis();
    const ProbeDirections directions = GetProbeDirections(PartLevelTransform(*composition));
    int joined = 0;
    for (int d = 0; d < ProbeDirectionCount; ++d) {
        const ProbeHit hit = CastProbe(realiser.Host().Document(), candidates, origin, directions[d]);
        if (!hit.node) {
            parts.push_back(nullptr);
            continue;
        }
        bool accepted = false;
        if (corner && d >= ProbeLeft) {
            // A corner board is L-shaped: a join counts only where the hit lies on its own face.
            const Vec3d local = part.WorldToLocal(SceneToPlan(hit.point));
            // The order follows the probe order from ProbeLeft on: left, right, behind, front.
            // With SizeX 900, a hit to the right at local x 900.05 is off by 0.05 and joins, while
            // one at 905 is off by 5 and does not.
            const double offsets[] = {local.x, local.x - p.SizeX, local.y, local.y - p.SizeY};
            // A hit off the face adds no entry at all, not even a null, so for a corner part the
            // list may be shorter than six and an index need not tell the direction.
            if (std::fabs(offsets[d - ProbeLeft]) >= kJoinTolerance)
                continue;
            accepted = true;
        } else {
            // The hit is measured in scene units and turned back to millimetres before the
            // comparison. For a board with SizeZ 720 an upward hit at 360.05 mm is accepted, since
            // it is within 0.1 of 360, and one at 361 mm is refused.
            const double distance = protocol::SceneToMm<double>(hit.point.getDistanceFrom(origin));
            if (d <= ProbeDown)
                accepted = (thin == 1 || thin == 2) && std::fabs(distance - p.SizeZ / 2) < kJoinTolerance;
            else if (d <= ProbeRight)
                accepted = (thin == 1 || thin == 3) && std::fabs(distance - p.SizeX / 2) < kJoinTolerance;
            else
                accepted = (thin == 2 || thin == 3) && std::fabs(distance - p.SizeY / 2) < kJoinTolerance;
        }
        parts.push_back(accepted ? realiser.FindPartOfNode(hit.node) : nullptr);
        joined += accepted ? 1 : 0;
    }
    return joined;
}

}  // namespace lib3d
