// The grey boxes that stand in for pieces whose model is missing, and the records they keep.
#include "lib3d/scene/models/StandInNodes.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <array>
#include <vector>

namespace lib3d {
namespace {

using irr::core::vector3df;

constexpr std::string_view StandInRecordKey = "StandInRecord";
constexpr std::string_view StandInStartKey = "StandInStart";

// A face of the box: its outward normal and two axes along it whose cross product is the normal,
// so that the corners taken in turn wind as the engine's front faces do.
struct StandInBoxFace {
    vector3df normal, u, v;
};

constexpr float StandInHalfEdge = 0.5f;

// The unit box standing on its origin, flat-shaded.
quvavr::IrrPtr<irr::scene::IAnimatedMesh> CreateStandInBox()
{
    // Each row must keep u x v equal to the normal, or that face winds the wrong way. In the third
    // row, (0, 0, 1) x (1, 0, 0) gives (0, 1, 0).
    static const std::array<StandInBoxFace, 6> faces{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                               {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                               {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
                                               {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                               {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                               {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}};
    std::vector<irr::video::S3DVertex> vertices;
    std::vector<irr::u32> indices;
    const irr::video::SColor grey(kBuilderGrey);
    for (const StandInBoxFace& face : faces) {
        // Lifting the middle by half an edge puts the bottom at y 0 and the top at y 1. The +x
        // face is centred at (0.5, 0.5, 0).
        const vector3df centre = vector3df(0, StandInHalfEdge, 0) + face.normal * StandInHalfEdge;
        const vector3df u = face.u * StandInHalfEdge;
        const vector3df v = face.v * StandInHalfEdge;
        // Faces share no vertices, since each corner needs the normal of its own face: 24 vertices
        // and 36 indices in all.
        const auto first = static_cast<irr::u32>(vertices.size());
        vertices.emplace_back(centre - u - v, face.normal, grey, irr::core::vector2df(0, 1));
        vertices.emplace_back(centre + u - v, face.normal, grey, irr::core::vector2df(1, 1));
        vertices.emplace_back(centre + u + v, face.normal, grey, irr::core::vector2df(1, 0));
        vertices.emplace_back(centre - u + v, face.normal, grey, irr::core::vector2df(0, 0));
        // Two triangles meet along the diagonal from corner 0 to corner 2. For the second face
        // `first` is 4, which gives 4, 5, 6 and 4, 6, 7.
        for (const irr::u32 corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(first + corner);
    }
    const std::array buffers{CreateStandardBuffer(vertices, indices)};
    return CreateAnimatedMesh(buffers);
}

}  // namespace

irr::scene::ISceneNode* AddStandInNode(SceneBuild& target, std::string_view name, std::string_view record,
                                       const vector3df& position, const vector3df& size, float rotation)
{
    const quvavr::IrrPtr<irr::scene::IAnimatedMesh> box = CreateStandInBox();
    quvavr::MeshNode* node = box ? quvavr::AddMeshNode(target.scene, box->getMesh(0), nullptr, 1) : nullptr;
    if (!node)
        return nullptr;
    // Plain grey, lit, a little self-lit so that it reads in a dark corner too.
    for (quvavr::SMaterial& material : node->Materials()) {
        material.AmbientColor = 0xFF969696;
        material.DiffuseColor = 0xFF969696;
        material.EmissiveColor = 0xFF404040;
    }
    node->setPosition(position);
    // `size` comes as width, depth, height, while y is up in the scene, so the last two change
    // places: (6, 4, 8) is passed as (6, 8, 4).
    target.services.SetNodeSize(*node, {size.X, size.Z, size.Y});
    node->setRotation({0.0f, rotation, 0.0f});
    node->setName(std::string(name).c_str());
    quvavr::SetNodeKind(node, NodeKindModel);
    // Only the record is set here; the start values wait for SetStandInValuesAtStart. With an
    // empty record the node would be listed, but IsStandIn would not know it.
    quvavr::SetNodeText(node, StandInRecordKey, record);
    AddToNodeList(target.document.nodeList, node);
    return node;
}

std::string StandInRecord(const irr::scene::ISceneNode* node)
{
    return quvavr::GetNodeText(node, StandInRecordKey);
}

bool IsStandIn(const irr::scene::ISceneNode* node)
{
    return !StandInRecord(node).empty();
}

std::string StandInValuesAtStart(const irr::scene::ISceneNode* node)
{
    return quvavr::GetNodeText(node, StandInStartKey);
}

void SetStandInValuesAtStart(irr::scene::ISceneNode* node, std::string_view values)
{
    quvavr::SetNodeText(node, StandInStartKey, values);
}

void MakeStandIn(irr::scene::ISceneNode& node, std::string_view record, std::string_view valuesAtStart)
{
    // Both texts are overwritten, even by empty values, whereas CopyStandIn leaves a text on the
    // copy alone when the source has none.
    quvavr::SetNodeText(&node, StandInRecordKey, record);
    quvavr::SetNodeText(&node, StandInStartKey, valuesAtStart);
}

void CopyStandIn(const irr::scene::ISceneNode& node, irr::scene::ISceneNode& copy)
{
    for (const std::string_view key : {StandInRecordKey, StandInStartKey})
        if (const std::string value = quvavr::GetNodeText(&node, key); !value.empty())
            quvavr::SetNodeText(&copy, key, value);
}

irr::scene::ISceneNode* FindStandInOfRecord(std::span<irr::scene::ISceneNode* const> nodes, std::string_view text)
{
    const auto found = std::ranges::find_if(nodes, [text](const irr::scene::ISceneNode* node) {
        const std::string record = StandInRecord(node);
        return !record.empty() && text.size() > record.size() && text.starts_with(record)
               && text[record.size()] == '&';
    });
    return found == nodes.end() ? nullptr : *found;
}

}  // namespace lib3d
