// Free light-band strips.
#include "lib3d/scene/rooms/LightBandNodes.h"

#include "lib3d/mesh/StripMeshes.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/scene/LightBandTexture.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <IVideoDriver.h>

namespace lib3d {

// Sweeps a flat surface between two parallel two-point lines, then gives the node its glow, kind,
// name and place in the list. The origin is the middle of the z = 0 edge, so the rotation turns
// the strip about that point.
irr::scene::ISceneNode* AddLightBandNode(SceneBuild& target, irr::video::ITexture*& textureCache, float length,
                                         float width, const irr::core::vector3df& position,
                                         const irr::core::vector3df& rotation)
{
    // For length 4 and width 1 the first edge runs from (-2, 0, 0) to (2, 0, 0) and the second
    // from (-2, 0, 1) to (2, 0, 1).
    PointList first;
    first.push_back({-length / 2, 0.0f, 0.0f});
    first.push_back({length / 2, 0.0f, 0.0f});
    PointList second;
    second.push_back({-length / 2, 0.0f, width});
    second.push_back({length / 2, 0.0f, width});
    const auto mesh = BuildSweepMesh(first, second, false, false);
    if (!mesh)
        return nullptr;
    quvavr::MeshNode* node = quvavr::AddMeshNode(target.scene, mesh->getMesh(0), nullptr, 0, position, rotation);
    if (!node)
        return nullptr;
    if (!node->Materials().empty()) {
        quvavr::SMaterial& material = node->Materials()[0];
        material.MaterialType = quvavr::EMT_TRANSPARENT_VERTEX_ALPHA;
        material.EmissiveColor = LightBandColour;
        material.DiffuseColor = 0x00FFFFFF;
        // The cache is the caller's own pointer, taken by reference, so a picture made here is
        // found again by the next call that passes the same cache.
        material.Texture1 = GetLightBandTexture(*target.scene.getVideoDriver(), textureCache);
        material.Texture1Flag = false;
        material.CastShadow = false;
        material.SelfIllumination = true;
    }
    quvavr::SetNodeKind(node, NodeKindLightBand);
    // The name is set before the node is listed, because its number counts the nodes already there
    // and not this one.
    node->setName(("灯带" + IntToText(static_cast<int>(target.NameCount()))).c_str());
    AddToNodeList(target.document.nodeList, node);
    return node;
}

}  // namespace lib3d
