// Regenerating the scene's drilling for production and showing the connectors.
#include "lib3d/cabinet/production/ConnectorModels.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/production/PartDrilling.h"

#include <vector>

namespace lib3d {

// Redrills the boards of the scene's compositions in separate passes over one list, clearing,
// rebuilding and then, if asked, showing the connectors. CollectConnectorModelNodes reads the
// result back through each connector's ModelNode, so it finds only those that have a model at that
// moment.
void ShowConnectorModels(const CabinetModelState& cabinets, bool show)
{
    CabinetScene* scene = cabinets.scene;
    if (scene == nullptr)
        return;
    std::vector<CCabinetPart*> boards;
    for (CGuiGroup* composition : scene->CompositionList()) {
        if (composition != nullptr)
            composition->CollectBoards(boards);
    }
    for (CCabinetPart* board : boards)
        ClearDrilling(*board);
    for (CCabinetPart* board : boards)
        RebuildDrilling(*board);
    // The drilling has been renewed by now either way; `show` decides only whether models appear.
    if (!show)
        return;
    for (CCabinetPart* board : boards) {
        for (const std::shared_ptr<CLink>& link : board->Links)
            scene->SceneShowConnector(*link);
    }
}

void CollectConnectorModelNodes(const CComposeGroup& composition, std::vector<irr::scene::ISceneNode*>& nodes)
{
    nodes.clear();
    std::vector<CCabinetPart*> parts;
    composition.CollectParts(parts, "");
    for (const CCabinetPart* part : parts) {
        for (const std::shared_ptr<CLink>& link : part->Links) {
            // A connector that is not shown has no node and is left out, so the list can be
            // shorter than the number of connectors.
            if (link->ModelNode != nullptr)
                nodes.push_back(link->ModelNode);
        }
    }
}

}  // namespace lib3d
