// The probe service and the bay and free-space look-ups cast with it.
#include "lib3d/cabinet/realise/PartProbes.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/scene/SceneLineHits.h"


namespace lib3d {

namespace {

// Scene units (a hundredth of a millimetre): a hit this far behind the origin is still on it.
constexpr float kBehindTolerance = 1e-4f;

irr::core::vector3df UnitOrAsIs(irr::core::vector3df axis)
{
    const float length = axis.getLength();
    if (length != 0.0f)
        axis /= length;
    return axis;
}

// `BaseHeight`: where the composition's body stands; 0 for a group that is no composition.
double BaseHeight(const CGuiGroup& composition)
{
    const auto* compose = dynamic_cast<const CComposeGroup*>(&composition);
    return compose ? compose->GetBodyBaseHeight() : 0.0;
}

bool InsideComposition(const CGuiGroup& composition, const irr::core::vector3df& point)
{
    const Vec3d p = WorldToGroupFrame(composition, point);
    const ObjectPlacement& size = composition.placement;
    return p.x >= 0 && p.x <= size.SizeX && p.y >= 0 && p.y <= size.SizeY && p.z >= 0 && p.z <= size.SizeZ;
}

// The bay candidates of the composition, without the nodes of `ignored`'s cabinet group.
std::vector<irr::scene::ISceneNode*> BayCandidates(CabinetRealiser& realiser, const CGuiGroup& composition,
                                                   const CGuiGroup* ignored)
{
    if (!ignored)
        return CollectProbeCandidates(realiser.Host(), composition);
    return CollectProbeCandidates(realiser.Host(), composition, [&](irr::scene::ISceneNode* node) {
        return realiser.FindCabinetGroupOfNode(node) != ignored;
    });
}

// Six limits in the composition's frame from the origin among the cabinet bodies and profile
// board groups other than `excluded`.
int ProbeCompositionLimits(CabinetRealiser& realiser, const irr::core::vector3df& origin, const CGuiGroup& composition,
                           const CGuiGroup* excluded, std::vector<double>& limits)
{
    const std::vector<irr::scene::ISceneNode*> candidates =
        CollectProbeCandidates(realiser.Host(), composition, [&](irr::scene::ISceneNode* node) {
            const CGuiGroup* group = realiser.FindCabinetGroupOfNode(node);
            return group && group != excluded && (group->GoodsType == "柜体" || group->IsProfileBoardGroup());
        });
    if (candidates.empty())
        return 0;
    limits.clear();
    const ProbeDirections directions = GetProbeDirections(PartLevelTransform(composition));
    const ObjectPlacement& size = composition.placement;
    const double open[ProbeDirectionCount] = {size.SizeZ, BaseHeight(composition), 0.0, size.SizeX, 0.0, size.SizeY};
    for (int d = 0; d < ProbeDirectionCount; ++d) {
        const ProbeHit hit = CastProbe(realiser.Host().Document(), candidates, origin, directions[d]);
        if (!hit.node) {
            limits.push_back(open[d]);
            continue;
        }
        const Vec3d p = composition.WorldToLocal(SceneToPlan(hit.point));
        limits.push_back(d <= ProbeDown ? p.z : d <= ProbeRight ? p.x : p.y);
    }
    return ProbeDirectionCount;
}

}  // namespace

ProbeDirections GetProbeDirections(const irr::core::matrix4& frame)
{
    const irr::core::vector3df x = UnitOrAsIs({frame[0], frame[1], frame[2]});
    const irr::core::vector3df z = UnitOrAsIs({frame[8], frame[9], frame[10]});
    return {irr::core::vector3df(0, 1, 0), irr::core::vector3df(0, -1, 0), x, -x, -z, z};
}

ProbeHit CastProbe(const SceneDocument& document, std::span<irr::scene::ISceneNode* const> candidates,
                   const irr::core::vector3df& origin, const irr::core::vector3df& direction)
{
    // The pick's line test also meets faces behind its start. A probe looks one way: a board
    // behind the origin bounds nothing in front of it (a divider's left side would otherwise be
    // the far end of the top board, to its right).
    const irr::core::line3df segment(origin, origin + direction);
    ProbeHit best;
    float bestDistance = -1.0f;
    for (irr::scene::ISceneNode* node : candidates) {
        if (!node || !node->isVisible())
            continue;
        const NodeHit hit = HitListedNode(document, segment, *node, origin);
        if (hit.distance <= 0.0f || (hit.point - origin).dotProduct(direction) < -kBehindTolerance)
            continue;
        if (bestDistance < 0.0f || hit.distance < bestDistance) {
            bestDistance = hit.distance;
            best.node = node;
            best.point = hit.point;
        }
    }
    return best;
}

std::vector<irr::scene::ISceneNode*> CollectProbeCandidates(CabinetSceneHost& host, const CGuiGroup& tree,
                                                            const ProbeFilter& keep)
{
    std::vector<irr::scene::ISceneNode*> nodes;
    tree.CollectNodeRefs(nodes);
    const SceneBuild build = host.MakeBuild();
    std::erase_if(nodes, [&](irr::scene::ISceneNode* node) {
        return build.services.IsNodeHidden(node) || (keep && !keep(node));
    });
    return nodes;
}

int ProbeBayBoards(CabinetRealiser& realiser, const irr::core::vector3df& point, const CGuiGroup& composition,
                   std::vector<irr::scene::ISceneNode*>& nodes, const CGuiGroup* ignored)
{
    if (!InsideComposition(composition, point))
        return 0;
    const std::vector<irr::scene::ISceneNode*> candidates = BayCandidates(realiser, composition, ignored);
    nodes.clear();
    nodes.shrink_to_fit();
    if (candidates.empty())
        return 0;
    const ProbeDirections directions = GetProbeDirections(PartLevelTransform(composition));
    int hits = 0;
    for (const irr::core::vector3df& direction : directions) {
        const ProbeHit hit = CastProbe(realiser.Host().Document(), candidates, point, direction);
        nodes.push_back(hit.node);
        hits += hit.node ? 1 : 0;
    }
    return hits;
}

int ProbeBayExtents(CabinetRealiser& realiser, const irr::core::vector3df& point, const CGuiGroup& composition,
                    std::vector<double>& extents, const CGuiGroup* ignored)
{
    if (!InsideComposition(composition, point))
        return 0;
    const std::vector<irr::scene::ISceneNode*> candidates = BayCandidates(realiser, composition, ignored);
    if (candidates.empty())
        return 0;
    extents.clear();
    const ProbeDirections directions = GetProbeDirections(PartLevelTransform(composition));
    const ObjectPlacement& size = composition.placement;
    const double open[] = {size.SizeZ, BaseHeight(composition), 0.0, size.SizeX};
    for (int d = ProbeUp; d <= ProbeRight; ++d) {
        const ProbeHit hit = CastProbe(realiser.Host().Document(), candidates, point, directions[d]);
        if (!hit.node) {
            extents.push_back(open[d]);
            continue;
        }
        const Vec3d p = WorldToGroupFrame(composition, hit.point);
        extents.push_back(d <= ProbeDown ? p.z : p.x);
    }
    return 4;
}

int FindGroupBay(CabinetRealiser& realiser, const CGuiGroup& group, std::vector<double>& limits)
{
    if (!group.parent)
        return 0;
    const Vec3d centre = group.GetWorldCenter();
    return ProbeCompositionLimits(realiser, PlanToScene(centre.x, centre.y, centre.z), *group.parent, &group, limits);
}

int FindBayAtPoint(CabinetRealiser& realiser, const irr::core::vector3df& point, const CGuiGroup& composition,
                   std::vector<double>& limits)
{
    return ProbeCompositionLimits(realiser, point, composition, nullptr, limits);
}

int ProbePartSpaceLimits(CabinetRealiser& realiser, const CCabinetPart& part, std::vector<double>& limits)
{
    // A part without a node has no orientation in the room to probe along.
    const CGuiGroup* group = part.parent;
    if (!group || !part.sceneNode)
        return 0;
    const std::vector<irr::scene::ISceneNode*> candidates = CollectProbeCandidates(
        realiser.Host(), *group, [&](irr::scene::ISceneNode* node) { return node != part.sceneNode; });
    if (candidates.empty())
        return 0;
    limits.clear();
    irr::core::matrix4 frame = PartLevelTransform(*group);
    if (group->parent)
        frame = PartLevelTransform(*group->parent) * frame;

    // Near either end of the composition the probes start 1 mm inside the part's end, so that
    // they run beside the side boards rather than into them.
    const ObjectPlacement& p = part.placement;
    const double gx = group->placement.PositionX;
    const double cw = group->parent ? group->parent->placement.SizeX : 0.0;
    double x = p.PositionX + p.SizeX / 2;
    if (gx + p.PositionX < 100)
        x = p.PositionX + 1;
    else if (gx + p.PositionX + p.SizeX > cw - 100)
        x = p.PositionX + p.SizeX - 1;
    irr::core::vector3df origin = PlanToScene(x, p.PositionY + p.SizeY, p.PositionZ + p.SizeZ);
    frame.transformVect(origin);

    // The horizontal probes follow the part's own node as it stands in the room.
    part.sceneNode->updateAbsolutePosition();
    const ProbeDirections directions = GetProbeDirections(part.sceneNode->getAbsoluteTransformation());
    irr::core::matrix4 inverse = frame;
    (void)InvertMatrixInPlace(inverse);

    const ObjectPlacement& g = group->placement;
    const double open[ProbeDirectionCount] = {g.SizeZ, 0.0, 0.0, g.SizeX, 0.0, g.SizeY};
    for (int d = 0; d < ProbeDirectionCount; ++d) {
        const ProbeHit hit = CastProbe(realiser.Host().Document(), candidates, origin, directions[d]);
        if (!hit.node) {
            limits.push_back(open[d]);
            continue;
        }
        irr::core::vector3df local = hit.point;
        inverse.transformVect(local);
        const Vec3d q = SceneToPlan(local);
        limits.push_back(d <= ProbeDown ? q.z : d <= ProbeRight ? q.x : q.y);
    }
    return ProbeDirectionCount;
}

}  // namespace lib3d
