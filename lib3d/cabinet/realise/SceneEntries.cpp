// The model's entries into the scene. Probes, bays, fitting, connectors and wall spans have no
// worker in the scene yet: they answer as a model without a scene does.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/parts/PartFrames.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

bool CabinetRealiser::SceneAddPart(CCabinetPart& part)
{
    if (!CreatePartNode(part, true))
        return false;
    RefreshPartNode(part, true);
    return true;
}

void CabinetRealiser::SceneRefreshPart(CCabinetPart& part)
{
    if (part.sceneNode)
        RefreshPartNode(part, true);
}

bool CabinetRealiser::SceneRealiseGroup(CGuiGroup& group)
{
    return RealiseCabinetGroup(group, false) != nullptr;
}

void CabinetRealiser::SceneRefreshGroup(CGuiGroup& group)
{
    RefreshGroupNodes(group);
}

bool CabinetRealiser::SceneFitGroupToBay(CGuiGroup& /*group*/)
{
    return false;
}

int CabinetRealiser::SceneGetGroupBay(CGuiGroup& /*group*/, std::vector<double>& /*limits*/)
{
    return 0;
}

int CabinetRealiser::SceneFindBayBoards(CGuiGroup& /*group*/, std::vector<CCabinetPart*>& /*parts*/)
{
    return 0;
}

int CabinetRealiser::SceneFindNeighbourParts(const CCabinetPart& /*part*/, std::vector<CCabinetPart*>& /*parts*/)
{
    return 0;
}

int CabinetRealiser::SceneFindJoinedParts(const CCabinetPart& /*part*/, std::vector<CCabinetPart*>& /*parts*/)
{
    return 0;
}

int CabinetRealiser::SceneProbePartSpace(const CCabinetPart& /*part*/, std::vector<double>& /*limits*/)
{
    return 0;
}

Vec3d CabinetRealiser::SceneMapPointBetweenParts(const CCabinetPart& part, const Vec3d& point,
                                                 const CCabinetPart& other)
{
    return WorldToPartFrame(other, PartFrameToWorld(part, point));
}

std::string CabinetRealiser::SceneGetNodeOverlayTexture(const CCabinetPart& part)
{
    const std::span<const quvavr::SMaterial> materials =
        quvavr::NodeMaterials(static_cast<const irr::scene::ISceneNode*>(part.sceneNode));
    for (std::size_t i = 1; i < materials.size(); ++i) {
        if (materials[i].MaterialType == quvavr::EMT_TRANSPARENT_TEXTURE)
            return materials[i].MaterialName;
    }
    return {};
}

int CabinetRealiser::SceneGetWallSpan(CGuiGroup& /*composition*/, std::vector<double>& /*span*/)
{
    return 0;
}

std::vector<CGuiGroup*> CabinetRealiser::CompositionList() const
{
    std::vector<CGuiGroup*> compositions;
    compositions.reserve(lists_.compositions.size());
    for (const std::unique_ptr<CComposeGroup>& composition : lists_.compositions)
        compositions.push_back(composition.get());
    return compositions;
}

}  // namespace lib3d
