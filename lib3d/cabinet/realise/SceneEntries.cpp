// The model's entries into the scene: each answers through the scene worker that does its job.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/realise/GroupBays.h"
#include "lib3d/cabinet/realise/NeighbourParts.h"
#include "lib3d/cabinet/realise/PartProbes.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

// A true answer means the node was created, not that it was placed: the refresh returns early for
// a part whose group has no parent, and the answer is still true.
bool CabinetRealiser::SceneAddPart(CCabinetPart& part)
{
    if (!CreatePartNode(part, true))
        return false;
    RefreshPartNode(part, true);
    return true;
}

void CabinetRealiser::SceneRefreshPart(CCabinetPart& part)
{
    // The pivot flag matters to "model" parts only, whose position is then the placement plus the
    // pivot offset.
    if (part.sceneNode)
        RefreshPartNode(part, true);
}

bool CabinetRealiser::SceneRealiseGroup(CGuiGroup& group)
{
    return RealiseCabinetGroup(group, false) != nullptr;
}

// Walks nested groups too, but creates nothing: a part without a node is skipped.
void CabinetRealiser::SceneRefreshGroup(CGuiGroup& group)
{
    RefreshGroupNodes(group);
}

bool CabinetRealiser::SceneFitGroupToBay(CGuiGroup& group)
{
    return FitGroupToBay(*this, group);
}

int CabinetRealiser::SceneGetGroupBay(CGuiGroup& group, std::vector<double>& limits)
{
    // The answer is a plain yes or no, not the number of limits.
    return GetGroupBay(*this, group, limits) ? 1 : 0;
}

int CabinetRealiser::SceneFindBayBoards(CGuiGroup& group, std::vector<CCabinetPart*>& parts)
{
    if (!group.parent)
        return 0;
    const Vec3d centre = group.GetWorldCenter();
    std::vector<irr::scene::ISceneNode*> nodes;
    // The threshold counts all six directions. Hits above, below, behind and in front make 4 and
    // pass, giving two boards, two nulls and the answer 2; hits above, left and right make 3 and
    // leave `parts` untouched. Passing it also means `nodes` holds six entries, so the indexing
    // below stays in range.
    if (ProbeBayBoards(*this, PlanToScene(centre.x, centre.y, centre.z), *group.parent, nodes, &group) < 4)
        return 0;
    // Four hits among six probes may lie behind or in front: the four sides can still be open.
    parts.clear();
    int sides = 0;
    for (int d = ProbeUp; d <= ProbeRight; ++d) {
        irr::scene::ISceneNode* node = nodes[static_cast<std::size_t>(d)];
        parts.push_back(node ? FindPartOfNode(node) : nullptr);
        // Counts nodes met, whether or not a part was found for them.
        sides += node ? 1 : 0;
    }
    return sides;
}

int CabinetRealiser::SceneFindNeighbourParts(const CCabinetPart& part, std::vector<CCabinetPart*>& parts)
{
    return FindNeighbourParts(*this, part, parts);
}

int CabinetRealiser::SceneFindJoinedParts(const CCabinetPart& part, std::vector<CCabinetPart*>& parts)
{
    return FindJoinedParts(*this, part, parts);
}

int CabinetRealiser::SceneProbePartSpace(const CCabinetPart& part, std::vector<double>& limits)
{
    return ProbePartSpaceLimits(*this, part, limits);
}

Vec3d CabinetRealiser::SceneMapPointBetweenParts(const CCabinetPart& part, const Vec3d& point,
                                                 const CCabinetPart& other)
{
    // World coordinates are the common ground, so the two parts need not share a group.
    return WorldToPartFrame(other, PartFrameToWorld(part, point));
}

std::string CabinetRealiser::SceneGetNodeOverlayTexture(const CCabinetPart& part)
{
    const std::span<const quvavr::SMaterial> materials =
        quvavr::NodeMaterials(static_cast<const irr::scene::ISceneNode*>(part.sceneNode));
    // Starts at the second material, so a node with fewer than two gives the empty string.
    for (std::size_t i = 1; i < materials.size(); ++i) {
        if (materials[i].MaterialType == quvavr::EMT_TRANSPARENT_TEXTURE)
            return materials[i].MaterialName;
    }
    return {};
}

int CabinetRealiser::SceneGetWallSpan(CGuiGroup& composition, std::vector<double>& span)
{
    auto* compose = dynamic_cast<CComposeGroup*>(&composition);
    if (!compose) {
        // Emptied so that the caller keeps no span from an earlier call.
        span.clear();
        return 0;
    }
    return GetCompositionWallSpan(*this, *compose, span);
}

std::vector<CGuiGroup*> CabinetRealiser::CompositionList() const
{
    std::vector<CGuiGroup*> compositions;
    compositions.reserve(lists_.compositions.size());
    // The pointers are borrowed: `lists_` keeps ownership, and each is valid only while its
    // composition stays there.
    for (const std::unique_ptr<CComposeGroup>& composition : lists_.compositions)
        compositions.push_back(composition.get());
    return compositions;
}

}  // namespace lib3d
