// Small buffers made by code for the mesh-command tests.
#pragma once

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/ListParsers.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace lib3d::test {

// A buffer of the positions with normal `normal`, grey, and the index list.
inline quvavr::IrrPtr<irr::scene::IMeshBuffer> MakeBuffer(std::initializer_list<irr::core::vector3df> positions,
                                                          std::initializer_list<irr::u32> indices,
                                                          irr::core::vector3df normal = {0, 1, 0})
{
    std::vector<irr::video::S3DVertex> vertices;
    // Texture coordinates repeat the position seen from above, so a point (4, 0, 2) gets (4, 2).
    // Tests of texture mapping rely on this known start value.
    for (const irr::core::vector3df& p : positions)
        vertices.emplace_back(p, normal, irr::video::SColor(kBuilderGrey), irr::core::vector2df(p.X, p.Z));
    const std::vector<irr::u32> list(indices);
    return CreateStandardBuffer(vertices, list);
}

// Reads the indices through IndexAt, so callers compare plain 32-bit triples for 16-bit and 32-bit
// buffers alike.
inline std::vector<std::array<irr::u32, 3>> TrianglesOf(const irr::scene::IMeshBuffer& buffer)
{
    std::vector<std::array<irr::u32, 3>> triangles;
    // The bound drops an incomplete triple at the end: 8 indices give two triangles and the last
    // two are ignored.
    for (irr::u32 i = 0; i + 2 < buffer.getIndexCount(); i += 3)
        triangles.push_back({IndexAt(buffer, i), IndexAt(buffer, i + 1), IndexAt(buffer, i + 2)});
    return triangles;
}

inline PointList Points(std::initializer_list<irr::core::vector3df> points)
{
    PointList list;
    for (const irr::core::vector3df& p : points)
        list.push_back(p);
    return list;
}

}  // namespace lib3d::test
