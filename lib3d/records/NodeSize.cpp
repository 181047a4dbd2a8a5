// Node size helpers on plain Irrlicht scene nodes.
#include "lib3d/records/NodeSize.h"

#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <IAnimatedMesh.h>
#include <IAnimatedMeshSceneNode.h>
#include <IMesh.h>
#include <IMeshBuffer.h>
#include <IMeshSceneNode.h>

#include <cmath>

namespace lib3d {
namespace {

using irr::core::aabbox3df;
using irr::core::vector3df;

// The box's extents with its corners ordered per axis.
vector3df Extents(const aabbox3df& box)
{
    return {std::fabs(box.MaxEdge.X - box.MinEdge.X), std::fabs(box.MaxEdge.Y - box.MinEdge.Y),
            std::fabs(box.MaxEdge.Z - box.MinEdge.Z)};
}

// The casts rely on getType() telling the node's real class. Other node types, and an animated
// node without a mesh, give null, which SetNodeSizeExcluding treats as having no buffers.
irr::scene::IMesh* MeshOf(irr::scene::ISceneNode& node)
{
    switch (node.getType()) {
    case irr::scene::ESNT_MESH:
        return static_cast<irr::scene::IMeshSceneNode&>(node).getMesh();
    case irr::scene::ESNT_ANIMATED_MESH: {
        irr::scene::IAnimatedMesh* animated = static_cast<irr::scene::IAnimatedMeshSceneNode&>(node).getMesh();
        return animated ? animated->getMesh(0, 255) : nullptr;
    }
    default:
        return nullptr;
    }
}

// The text "0, ,2" gives 0 and 2. Order and duplicates do not matter, since the list is searched
// linearly.
irr::core::array<int> ExcludedIndices(std::string_view excludes)
{
    const TextList pieces = SplitByDelimiter(excludes, ",");
    irr::core::array<int> indices(pieces.size());
    for (irr::u32 i = 0; i < pieces.size(); ++i) {
        // A blank piece names no buffer; read as a number it would leave out buffer 0.
        const std::string_view piece = TrimBlanks(pieces[i]);
        if (!piece.empty())
            indices.push_back(platform::text::ParseInt(piece));
    }
    return indices;
}

float ScaleFor(float target, float extent)
{
    if (target == 0.0f)
        return 1.0f;
    // Target 50 over extent 20 gives 2.5. A flat axis, extent 0, gets the target itself as its
    // scale instead of a division by zero.
    return target / (extent == 0.0f ? 1.0f : extent);
}

}  // namespace

vector3df GetNodeSize(const irr::scene::ISceneNode& node)
{
    const vector3df extents = Extents(node.getBoundingBox());
    const vector3df& scale = node.getScale();
    // The result swaps y and z: extents (2, 3, 1) at scale 1 give (200, 100, 300). A negative
    // scale gives a negative size.
    return {protocol::SceneToMm(extents.X * scale.X), protocol::SceneToMm(extents.Z * scale.Z),
            protocol::SceneToMm(extents.Y * scale.Y)};
}

void ScaleNodeToFit(irr::scene::ISceneNode& node, const aabbox3df& box, const vector3df& target)
{
    const vector3df extents = Extents(box);
    // Replaces the old scale rather than multiplying it, so fitting the same box twice gives the
    // same result.
    node.setScale({ScaleFor(target.X, extents.X), ScaleFor(target.Y, extents.Y), ScaleFor(target.Z, extents.Z)});
}

void SetNodeSizeExcluding(irr::scene::ISceneNode& node, const vector3df& target, std::string_view excludes)
{
    const irr::core::array<int> excluded = ExcludedIndices(excludes);
    aabbox3df box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
    bool taken = false;
    if (irr::scene::IMesh* mesh = MeshOf(node)) {
        for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
            // linear_search returns -1 when nothing matches, so listed numbers that fit no buffer
            // have no effect.
            if (excluded.linear_search(static_cast<int>(i)) >= 0)
                continue;
            const aabbox3df& bufferBox = mesh->getMeshBuffer(i)->getBoundingBox();
            if (!taken) {
                // The first buffer replaces the starting box; extending that box would keep the
                // 2-unit cube in the result and mis-scale a smaller mesh.
                box = bufferBox;
                taken = true;
            } else {
                box.addInternalPoint(bufferBox.MinEdge);
                box.addInternalPoint(bufferBox.MaxEdge);
            }
        }
    }
    ScaleNodeToFit(node, box, target);
}

}  // namespace lib3d
