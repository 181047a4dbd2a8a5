// Binary mesh files laid out by hand from the documented header and bodies of each version,
// independently of the library's writer, and a mesh cache over a plain list, for the mesh file
// tests.
#pragma once

#include "lib3d/formats/MeshCache.h"
#include "quvavr/IrrPtr.h"

#include <S3DVertex.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d::test {

// One buffer of a fixture file. Vertices are kept with two coordinate pairs; a buffer that is not
// `twoCoords` writes only their 36-byte standard part.
struct FixtureBuffer {
    bool twoCoords = false;
    std::vector<irr::video::S3DVertex2TCoords> vertices;
    std::vector<std::uint32_t> indices;
    std::string record;  // its material record's bytes, for versions 3 and 8 up
};

class FileBytes {
public:
    FileBytes& U8(std::uint8_t value)
    {
        bytes.push_back(static_cast<char>(value));
        return *this;
    }
    FileBytes& U16(std::uint16_t value) { return Raw(&value, sizeof value); }
    FileBytes& U32(std::uint32_t value) { return Raw(&value, sizeof value); }
    FileBytes& Raw(const void* data, std::size_t size)
    {
        bytes.append(static_cast<const char*>(data), size);
        return *this;
    }
    FileBytes& Text(std::string_view text)
    {
        bytes += text;
        return *this;
    }

    // magic, the 9-byte tag field (the tag and NULs), version, 2 reserved bytes, buffer count.
    FileBytes& Header(std::uint32_t magic, std::string_view tag, std::uint8_t version, std::int32_t count)
    {
        U32(magic);
        std::string field(tag.substr(0, 9));
        field.resize(9, '\0');
        Text(field).U8(version).U8(0xEE).U8(0xEE);
        return U32(static_cast<std::uint32_t>(count));
    }

    FileBytes& Vertices(const FixtureBuffer& buffer)
    {
        for (const irr::video::S3DVertex2TCoords& vertex : buffer.vertices)
            Raw(&vertex, buffer.twoCoords ? 44 : 36);
        return *this;
    }

    FileBytes& Indices(const FixtureBuffer& buffer, bool wide)
    {
        for (const std::uint32_t index : buffer.indices)
            wide ? U32(index) : U16(static_cast<std::uint16_t>(index));
        return *this;
    }

    std::string bytes;
};

inline constexpr std::uint32_t kC3dMagic = 2008115;
inline constexpr std::uint32_t kZ3dMagic = 20120910;

// A whole file of that version: the body as the version's row of the format table lays it out.
inline std::string MeshFile(std::uint8_t version, const std::vector<FixtureBuffer>& buffers,
                            std::uint32_t magic = kC3dMagic, std::string_view tag = "QUVA.C3D")
{
    FileBytes file;
    file.Header(magic, tag, version, static_cast<std::int32_t>(buffers.size()));
    if (version <= 1) {
        for (const FixtureBuffer& buffer : buffers)
            file.U32(static_cast<std::uint32_t>(buffer.vertices.size()))
                .U32(static_cast<std::uint32_t>(buffer.indices.size()));
        for (const FixtureBuffer& buffer : buffers)
            file.Vertices(buffer).Indices(buffer, false);
        return file.bytes;
    }
    for (const FixtureBuffer& buffer : buffers) {
        file.U32(static_cast<std::uint32_t>(buffer.vertices.size()))
            .U32(static_cast<std::uint32_t>(buffer.indices.size()))
            .U32(buffer.twoCoords ? 2 : 1);
        file.Vertices(buffer).Indices(buffer, version >= 4);
        if (version == 3)
            file.Text(buffer.record);
    }
    if (version >= 8) {
        for (const FixtureBuffer& buffer : buffers)
            file.Text(buffer.record);
    }
    return file.bytes;
}

// A triangle fan of `count` vertices at distinct positions along x (texture coordinates (i, 2i),
// second pair (3i, 4i)), with `count - 2` triangles.
inline FixtureBuffer FanBuffer(std::uint32_t count, float y = 0.0f, bool twoCoords = false)
{
    FixtureBuffer buffer;
    buffer.twoCoords = twoCoords;
    for (std::uint32_t i = 0; i < count; ++i) {
        const float f = static_cast<float>(i);
        buffer.vertices.emplace_back(irr::core::vector3df(f, y + f * f, -f), irr::core::vector3df(0, 1, 0),
                                     irr::video::SColor(0xFF000000 + i), irr::core::vector2df(f, 2 * f),
                                     irr::core::vector2df(3 * f, 4 * f));
    }
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        buffer.indices.push_back(0);
        buffer.indices.push_back(i);
        buffer.indices.push_back(i + 1);
    }
    return buffer;
}

// The mesh cache of the tests: a plain list, looked up as the controller's is.
class ListMeshCache final : public MeshCache {
public:
    struct Entry {
        std::string name;
        quvavr::IrrPtr<irr::scene::IMesh> mesh;
    };

    irr::scene::IMesh* FindCachedMesh(std::string_view name) override { return FindInMeshList(entries, name); }
    void AddCachedMesh(std::string name, irr::scene::IMesh* mesh) override
    {
        entries.push_back({std::move(name), quvavr::IrrPtr<irr::scene::IMesh>::Grab(mesh)});
    }

    std::vector<Entry> entries;
};

}  // namespace lib3d::test
