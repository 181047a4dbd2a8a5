// Meshes read back from the mesh texts of saved scenes.
#include "lib3d/scene/models/MeshTextNodes.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/ListParsers.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using BufferPtr = quvavr::IrrPtr<irr::scene::IMeshBuffer>;

// Rebuilds meshes from text and puts them into the scene as listed model nodes. AddMeshTextNode
// checks its input and calls BuildMeshFromRecordText, which splits the text into items, has
// ReadBuffer turn each into a mesh buffer and wraps the buffers into one animated mesh. Reading is
// all or nothing: one refused item means no mesh, and without a mesh no node is added.
constexpr std::array<std::string_view, 4> MeshKeys = {"vertex=", "normal=", "uv=", "face="};

// Only looks for the four key texts, whatever separates the pairs and whether or not values
// follow. On a whole text the keys may be spread over several items, so ReadBuffer repeats the
// test for each one.
bool HasMeshKeys(std::string_view text)
{
    return std::all_of(MeshKeys.begin(), MeshKeys.end(),
                       [text](std::string_view key) { return text.find(key) != std::string_view::npos; });
}

// One buffer of the text, or null when the item is refused.
BufferPtr ReadBuffer(std::string item)
{
    if (!HasMeshKeys(item))
        return {};
    // `item` is a copy, so the caller's text keeps its "$". The values are read after this step,
    // with "&" as the one separator.
    std::replace(item.begin(), item.end(), '$', '&');
    const PointList positions = ParseFloatGroups(GetRecordValue("vertex", item));
    const PointList normals = ParseFloatGroups(GetRecordValue("normal", item));
    const UvList uvs = ParseFloatPairs(GetRecordValue("uv", item));
    // The loop below reads all three lists with one index, so their lengths have to agree. Three
    // empty lists pass and give no vertices.
    if (positions.size() != normals.size() || positions.size() != uvs.size())
        return {};

    std::vector<irr::video::S3DVertex> vertices;
    vertices.reserve(positions.size());
    for (irr::u32 i = 0; i < positions.size(); ++i)
        vertices.emplace_back(positions[i], normals[i], irr::video::SColor(kBuilderGrey), uvs[i]);

    // The text comes from files: an index that names no vertex would be read past the
    // vertices when drawn, so the text is refused.
    std::vector<irr::u32> indices;
    const std::string faces = GetRecordValue("face", item);
    if (!faces.empty()) {
        const irr::core::array<irr::s32> read = ParseIntList(faces);
        indices.reserve(read.size());
        for (irr::u32 i = 0; i < read.size(); ++i) {
            // With 4 vertices, 0 to 3 are accepted and 4 is refused.
            if (read[i] < 0 || static_cast<std::size_t>(read[i]) >= vertices.size())
                return {};
            indices.push_back(static_cast<irr::u32>(read[i]));
        }
    }
    return CreateStandardBuffer(vertices, indices);
}

}  // namespace

quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildMeshFromRecordText(std::string_view text)
{
    if (text.empty())
        return {};
    const TextList items = SplitByDelimiter(text, "|");
    if (items.empty())
        return {};
    std::vector<BufferPtr> buffers;
    buffers.reserve(items.size());
    for (irr::u32 i = 0; i < items.size(); ++i) {
        BufferPtr buffer = ReadBuffer(items[i]);
        // Buffers already read are released with the vector, so no partial mesh gets out.
        if (!buffer)
            return {};
        buffers.push_back(std::move(buffer));
    }
    return CreateAnimatedMesh(buffers);
}

bool AddMeshTextNode(SceneBuild& target, std::string_view text, std::string_view name,
                     const irr::core::vector3df& position, const irr::core::vector3df& size, float rotation)
{
    // These tests are done before any parsing. Of the three sizes only the width is checked here.
    if (text.empty() || size.X == 0.0f || !HasMeshKeys(text))
        return false;
    const quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh = BuildMeshFromRecordText(text);
    if (!mesh)
        return false;
    quvavr::MeshNode* node = quvavr::AddMeshNode(target.scene, mesh->getMesh(0), nullptr, 1);
    if (!node)
        return false;
    for (quvavr::SMaterial& material : node->Materials())
        material.BilinearFilter = true;
    node->setPosition(position);
    // `size` is (width, depth, height), while the node takes height second: (80, 60, 200) becomes
    // (80, 200, 60).
    target.services.SetNodeSize(*node, {size.X, size.Z, size.Y});
    node->setRotation({0.0f, rotation, 0.0f});
    node->setName(std::string(name).c_str());
    quvavr::SetNodeKind(node, NodeKindModel);
    AddToNodeList(target.document.nodeList, node);
    return true;
}

}  // namespace lib3d
