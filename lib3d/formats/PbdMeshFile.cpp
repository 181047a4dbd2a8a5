/*
 * Turns a node's mesh into the bytes of a baked mesh file, writes them, and tells whether a stored
 * file still matches. The writer and the check both go through PbdFileBytes, so they agree on each
 * byte. It first copies the vertices of each buffer and notes the counts, then writes header and
 * count table, then appends vertices and indices buffer by buffer. The texture transform is worked
 * into the copies, so the scene's own mesh keeps its coordinates.
 */
#include "lib3d/formats/PbdMeshFile.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/SurfaceTests.h"
#include "platform/fs/Files.h"
#include "quvavr/NodeFields.h"

#include <IMesh.h>
#include <IMeshBuffer.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace lib3d {
namespace {

// BufferVertices copies whole standard buffers with one memcpy of 36 bytes a vertex; padding in
// the type would break that copy.
static_assert(sizeof(irr::video::S3DVertex) == kPbdVertexSize, "the file's vertex is Irrlicht's standard vertex");

// Shifting out the lowest byte first gives little-endian bytes on any host: 2012731 is 0x1EB63B
// and goes out as 3B B6 1E 00.
void PutU32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

void PutVertex(std::string& bytes, const irr::video::S3DVertex& vertex)
{
    const float values[] = {vertex.Pos.X,    vertex.Pos.Y,    vertex.Pos.Z,     vertex.Normal.X,
                            vertex.Normal.Y, vertex.Normal.Z};
    char raw[kPbdVertexSize];
    std::memcpy(raw, values, sizeof(values));
    const std::uint32_t colour = vertex.Color.color;
    std::memcpy(raw + 24, &colour, 4);
    std::memcpy(raw + 28, &vertex.TCoords.X, 4);
    std::memcpy(raw + 32, &vertex.TCoords.Y, 4);
    bytes.append(raw, kPbdVertexSize);
}

// An empty result stands for a vertex layout that cannot be stored; PbdFileBytes then writes zero
// indices too, so no index points at a missing vertex.
std::vector<irr::video::S3DVertex> BufferVertices(const irr::scene::IMeshBuffer& buffer)
{
    std::vector<irr::video::S3DVertex> vertices(buffer.getVertexCount());
    if (buffer.getVertexType() == irr::video::EVT_2TCOORDS)
        DropSecondTexCoords(static_cast<const irr::video::S3DVertex2TCoords*>(buffer.getVertices()), vertices.data(),
                            vertices.size());
    else if (buffer.getVertexType() == irr::video::EVT_STANDARD)
        std::memcpy(static_cast<void*>(vertices.data()), buffer.getVertices(), vertices.size() * kPbdVertexSize);
    else
        vertices.clear();
    return vertices;
}

// Turn, then scale, then offset (the inline mesh text scales first and turns last).
void ApplyTextureTransform(irr::scene::ISceneNode& node, irr::u32 b, std::vector<irr::video::S3DVertex>& vertices)
{
    const auto materials = quvavr::NodeMaterials(&node);
    if (b >= materials.size())
        return;
    const quvavr::SMaterial& m = materials[b];
    // KeepPictureSize has to get past this shortcut, because its repeat factor can change the
    // coordinates even when the other values are neutral.
    if (m.TextureOffsetU == 0 && m.TextureOffsetV == 0 && m.TextureScaleU == 1 && m.TextureScaleV == 1
        && m.TextureRotation == 0 && !m.KeepPictureSize)
        return;
    double su = m.TextureScaleU;
    double sv = m.TextureScaleV;
    if (m.KeepPictureSize) {
        const irr::core::vector2df repeat = TextureScaleOfNode(&node, static_cast<int>(b));
        su *= repeat.X;
        sv *= repeat.Y;
    }
    const double angle = m.TextureRotation * 0.017453292519943295;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // With a rotation of 90, U scale 2, U offset 0.5, V scale 1 and no V offset, (1, 0) turns to
    // (0, 1) and ends as (0.5, 1).
    for (auto& vertex : vertices) {
        const double u = vertex.TCoords.X;
        const double v = vertex.TCoords.Y;
        vertex.TCoords.X = static_cast<float>((u * c - v * s) * su + m.TextureOffsetU);
        vertex.TCoords.Y = static_cast<float>((u * s + v * c) * sv + m.TextureOffsetV);
    }
}

}  // namespace

void DropSecondTexCoords(const irr::video::S3DVertex2TCoords* source, irr::video::S3DVertex* destination,
                         std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = irr::video::S3DVertex(source[i].Pos, source[i].Normal, source[i].Color, source[i].TCoords);
}

std::string PbdFileBytes(irr::scene::ISceneNode& node, bool flipped)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    const irr::u32 count = mesh ? mesh->getMeshBufferCount() : 0;
    std::vector<std::vector<irr::video::S3DVertex>> vertices(count);
    std::vector<irr::u32> indexCounts(count, 0);
    // One buffer with 4 vertices and 6 indices takes 20 + 8 + 144 + 24 = 196 bytes.
    std::size_t size = kPbdHeaderSize + 8u * count;
    for (irr::u32 b = 0; b < count; ++b) {
        const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        vertices[b] = BufferVertices(buffer);
        indexCounts[b] = vertices[b].empty() ? 0 : buffer.getIndexCount();
        size += vertices[b].size() * kPbdVertexSize + indexCounts[b] * 4u;
    }

    std::string bytes;
    bytes.reserve(size);
    PutU32(bytes, kPbdMagic);
    // The length is given because the one-argument append would stop before the NUL; 4 + 9 + 1 + 2
    // + 4 bytes make the 20-byte header.
    bytes.append("QUVA.PBD", 9);  // with its NUL
    bytes.push_back(11);
    bytes.append(2, '\0');
    PutU32(bytes, count);
    for (irr::u32 b = 0; b < count; ++b) {
        PutU32(bytes, static_cast<std::uint32_t>(vertices[b].size()));
        PutU32(bytes, indexCounts[b]);
    }
    for (irr::u32 b = 0; b < count; ++b) {
        // Only texture coordinates change here, so the counts already written still hold.
        ApplyTextureTransform(node, b, vertices[b]);
        for (auto vertex : vertices[b]) {
            if (flipped) {
                vertex.Pos.X = -vertex.Pos.X;
                vertex.Normal.X = -vertex.Normal.X;
            }
            PutVertex(bytes, vertex);
        }
        const irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(b);
        for (irr::u32 i = 0; i < indexCounts[b]; ++i)
            PutU32(bytes, IndexAt(buffer, i));
    }
    return bytes;
}

bool writePbdFile(std::string_view path, irr::scene::ISceneNode& node, bool flipped)
{
    return platform::fs::WriteFile(path, PbdFileBytes(node, flipped), platform::fs::AtLink::Refuse);
}

bool IsPbdFileCurrent(irr::scene::ISceneNode& node, std::string_view path, bool flipped)
{
    const auto size = platform::fs::FileSize(path);
    if (!size)
        return false;
    const std::string expected = PbdFileBytes(node, flipped);
    if (*size != expected.size())
        return false;
    // Equal length is not enough: a new texture offset alters coordinates but not the size, so the
    // bytes are compared as well.
    const auto stored = platform::fs::ReadFile(path);
    return stored && *stored == expected;
}

}  // namespace lib3d
