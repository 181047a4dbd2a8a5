// The one-line texts of mesh buffers in scene records.
#include "lib3d/formats/MeshRecordText.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/SurfaceTests.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <irrMath.h>
#include <matrix4.h>

#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace lib3d {
namespace {

namespace text = platform::text;
using irr::core::vector2df;
using irr::core::vector3df;

// What one text describes: how many of the buffer's first vertices, and which indices.
struct Faces {
    irr::u32 vertexCount = 0;
    std::vector<irr::u32> indices;
};

Faces OwnFaces(const irr::scene::IMeshBuffer& buffer)
{
    Faces faces{buffer.getVertexCount(), {}};
    faces.indices.reserve(buffer.getIndexCount());
    for (irr::u32 i = 0; i < buffer.getIndexCount(); ++i)
        faces.indices.push_back(IndexAt(buffer, i));
    return faces;
}

// The faces a geometry record kept of buffer 0, when they still fit the buffer.
std::optional<Faces> RecordFaces(const SceneDocument& document, irr::scene::ISceneNode* node,
                                 const irr::scene::IMeshBuffer& buffer)
{
    const BufferSnapshot* snapshot = nullptr;
    const int wall = document.wallRecordList.IndexOfWallRecord(node);
    if (quvavr::GetNodeKind(node) == NodeKindWall && wall >= 0) {
        snapshot = &document.wallRecordList[static_cast<std::size_t>(wall)].buffer;
    } else {
        const int surface = document.surfaceRecordList.IndexOfSurfaceRecord(node);
        if (surface >= 0)
            snapshot = &document.surfaceRecordList[static_cast<std::size_t>(surface)].buffer;
    }
    if (!snapshot || snapshot->vertexCount < 0
        || static_cast<irr::u32>(snapshot->vertexCount) > buffer.getVertexCount())
        return std::nullopt;
    const auto vertexCount = static_cast<irr::u32>(snapshot->vertexCount);
    const std::size_t indexCount =
        std::min<std::size_t>(snapshot->indices.size(), static_cast<std::size_t>(std::max(snapshot->indexCount, 0)));
    Faces faces{vertexCount, {snapshot->indices.begin(), snapshot->indices.begin() + static_cast<long>(indexCount)}};
    for (const irr::u32 index : faces.indices) {
        if (index >= vertexCount)
            return std::nullopt;
    }
    return faces;
}

// The numbers are appended where they go: a mesh's text holds thousands of them.
void AppendNumberTriple(std::string& out, const vector3df& v)
{
    out += text::FormatG(v.X);
    out += ',';
    out += text::FormatG(v.Y);
    out += ',';
    out += text::FormatG(v.Z);
}

void AppendNumberPair(std::string& out, const vector2df& v)
{
    out += text::FormatG(v.X);
    out += ',';
    out += text::FormatG(v.Y);
}

struct VertexForms {
    std::function<vector3df(const vector3df&)> position = [](const vector3df& p) { return p; };
    std::function<vector3df(const vector3df&)> normal = [](const vector3df& n) { return n; };
    std::function<vector2df(const vector2df&)> uv = [](const vector2df& t) { return t; };
};

std::string Compose(const irr::scene::IMeshBuffer& buffer, const Faces& faces, const VertexForms& forms)
{
    std::string indices;
    for (std::size_t i = 0; i < faces.indices.size(); ++i) {
        if (i)
            indices += ',';
        indices += text::FormatInt(faces.indices[i]);
    }
    const irr::video::E_VERTEX_TYPE type = buffer.getVertexType();
    if (type != irr::video::EVT_STANDARD && type != irr::video::EVT_2TCOORDS)
        return "face=" + indices;

    std::string positions;
    std::string normals;
    std::string uvs;
    for (irr::u32 i = 0; i < faces.vertexCount; ++i) {
        const irr::video::S3DVertex& vertex = *StandardVertex(buffer, i);
        if (i) {
            positions += ';';
            normals += ';';
            uvs += ';';
        }
        AppendNumberTriple(positions, forms.position(vertex.Pos));
        AppendNumberTriple(normals, forms.normal(vertex.Normal));
        AppendNumberPair(uvs, forms.uv(vertex.TCoords));
    }
    std::string composed;
    composed.reserve(positions.size() + normals.size() + uvs.size() + indices.size() + 32);
    composed += "vertex=";
    composed += positions;
    composed += "$normal=";
    composed += normals;
    composed += "$uv=";
    composed += uvs;
    composed += "$face=";
    composed += indices;
    return composed;
}

const irr::scene::IMeshBuffer* BufferOf(irr::scene::ISceneNode* node, irr::u32 index)
{
    irr::scene::IMesh* mesh = NodeMesh(node);
    return mesh && index < mesh->getMeshBufferCount() ? mesh->getMeshBuffer(index) : nullptr;
}

}  // namespace

std::string BuildMeshRecordText(const SceneDocument& document, irr::scene::ISceneNode* node, irr::u32 index)
{
    const irr::scene::IMeshBuffer* buffer = BufferOf(node, index);
    if (!buffer)
        return {};
    // Only buffer 0 is the face a geometry record describes.
    std::optional<Faces> faces = index == 0 ? RecordFaces(document, node, *buffer) : std::nullopt;
    return Compose(*buffer, faces ? *faces : OwnFaces(*buffer), {});
}

std::string BuildMeshRecordTextMapped(irr::scene::ISceneNode* node, irr::u32 index)
{
    const irr::scene::IMeshBuffer* buffer = BufferOf(node, index);
    if (!buffer)
        return {};
    const std::span<const quvavr::SMaterial> materials = quvavr::NodeMaterials(node);
    const quvavr::SMaterial material = index < materials.size() ? materials[index] : quvavr::SMaterial{};
    const vector2df repeat = TextureScaleOfNode(node, static_cast<int>(index));
    const float su = material.TextureScaleU * repeat.X;
    const float sv = material.TextureScaleV * repeat.Y;
    const float r = material.TextureRotation * irr::core::DEGTORAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    VertexForms forms;
    forms.uv = [&](const vector2df& t) {
        return vector2df((t.X * c - t.Y * s) * su + material.TextureOffsetU,
                         (t.X * s + t.Y * c) * sv + material.TextureOffsetV);
    };
    return Compose(*buffer, OwnFaces(*buffer), forms);
}

std::string BuildMeshRecordTextWorld(irr::scene::ISceneNode* node, irr::u32 index)
{
    const irr::scene::IMeshBuffer* buffer = BufferOf(node, index);
    if (!buffer)
        return {};
    const irr::core::matrix4& absolute = node->getAbsoluteTransformation();
    VertexForms forms;
    forms.position = [&](const vector3df& p) {
        vector3df moved = p;
        absolute.transformVect(moved);
        return moved;
    };
    forms.normal = [&](const vector3df& n) {
        vector3df turned = n;
        absolute.rotateVect(turned);
        return turned;
    };
    return Compose(*buffer, OwnFaces(*buffer), forms);
}

}  // namespace lib3d
