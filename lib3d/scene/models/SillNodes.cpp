// Sills under doors and windows.
#include "lib3d/scene/models/SillNodes.h"

#include "lib3d/mesh/SurfaceMeshes.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <string>

namespace lib3d {

namespace {
constexpr std::uint32_t SillColour = 0xCCCCCC;
}

irr::scene::ISceneNode* BuildSillNode(SceneBuild& target, const irr::core::vector3df& position, float turn,
                                      float width, float depth, float height)
{
    // The outline stands at the node's origin: raised to the position's height as well, the
    // node's own placement would lift the sill a second time.
    PointList outline;
    // The corners run round a rectangle centred on the origin, so `turn` spins the sill about its
    // own middle. A width of 4 and a depth of 1 give corners at x -2 and 2, z -0.5 and 0.5.
    outline.push_back({-width / 2, 0.0f, -depth / 2});
    outline.push_back({width / 2, 0.0f, -depth / 2});
    outline.push_back({width / 2, 0.0f, depth / 2});
    outline.push_back({-width / 2, 0.0f, depth / 2});
    const quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh = BuildMeshFromPointStrip(outline, height);
    if (!mesh)
        return nullptr;
    quvavr::MeshNode* node =
        quvavr::AddMeshNode(target.scene, mesh->getMesh(0), nullptr, -1, position, {0.0f, turn, 0.0f});
    if (!node)
        return nullptr;
    quvavr::SetNodeKind(node, NodeKindSill);
    // The count is read before the node is listed: with seven nodes there, the sill is "门槛7".
    node->setName(("门槛" + IntToText(static_cast<int>(target.NameCount()))).c_str());
    SetMeshColour(node, SillColour);
    AddToNodeList(target.document.nodeList, node);
    return node;
}

irr::scene::ISceneNode* AddSillForOpening(SceneBuild& target, irr::scene::ISceneNode& opening, float height)
{
    const std::string nodeName = opening.getName();
    const std::string name =
        nodeName.empty() ? quvavr::GetNodeText(&opening, protocol::keys::PartsName) : GetFileBaseName(nodeName);
    // Millimetres, with the width in X and the depth in Y; the height in Z is not used here.
    irr::core::vector3df size = GetNodeSize(opening);
    if (name.find("窗") != std::string::npos) {
        // The sill is centred on the opening, so this adds 100 mm on each side: a window of 1500
        // by 240 gets a sill of 1700 by 440.
        size.X += 200.0f;
        size.Y += 200.0f;
    }
    // Only width and depth are converted; `height` is passed on as it is and so must already be in
    // scene units.
    return BuildSillNode(target, opening.getPosition(), opening.getRotation().Y, protocol::MmToScene(size.X),
                         protocol::MmToScene(size.Y), height);
}

}  // namespace lib3d
