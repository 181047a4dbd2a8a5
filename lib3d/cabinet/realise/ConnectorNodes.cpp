// Connector hardware shown at its holes: one model node per connector, placed through the same
// part frames as the boards it joins, and taken out of the scene with the drilling.
#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/realise/PartNodeRules.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/ModelNodes.h"

#include <string>
#include <utility>

namespace lib3d {

// The folder of the connector models under the program folder, one "<name>.c3d" per kind.
constexpr std::string_view kConnectorModelFolder = "\\定制产品\\模型\\连接件\\";

void CabinetRealiser::SceneShowConnector(CLink& link)
{
    const CCabinetPart* part = link.Part;
    if (!part || !part->parent || !part->parent->parent || link.ModelNode)
        return;
    SceneBuild build = host_.MakeBuild();
    const std::string file = ResolveModelFile(
        UnderProgramFolder(build.moduleFolder, std::string(kConnectorModelFolder) + link.Name + ".c3d"));
    if (file.empty())
        return;
    irr::scene::ISceneNode* node = nullptr;
    try {
        node = build.services.LoadModel(file);
    } catch (...) {
        // An unreadable model leaves the connector without one, as a missing file does.
        return;
    }
    if (!node)
        return;
    AddToNodeList(build.document.nodeList, node);
    // Turned as the chain places it: composition, group and part, then the connector's own.
    double x = link.RotX;
    double y = link.RotY;
    double z = link.RotZ;
    const CCabinetPart* group = part->parent;
    for (const CCabinetPart* level : {part, group, static_cast<const CCabinetPart*>(group->parent)}) {
        x += level->RotationX;
        y += level->RotationY;
        z += level->placement.RotationZ;
    }
    node->setPosition(PartFrameToWorld(*part, link.GetHolePosition()));
    node->setRotation({static_cast<float>(x), static_cast<float>(z), static_cast<float>(y)});
    node->updateAbsolutePosition();
    link.ModelNode = node;
}

void CabinetRealiser::SceneDestroyConnector(CLink& link)
{
    // A node that left the scene by other hands was forgotten then (ForgetNodes).
    if (irr::scene::ISceneNode* node = std::exchange(link.ModelNode, nullptr))
        host_.UnregisterNode(node);
}

}  // namespace lib3d
