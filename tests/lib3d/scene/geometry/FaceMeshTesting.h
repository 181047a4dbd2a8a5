// Reading the triangles of built buffers in the face-mesh tests.
#pragma once

#include "lib3d/mesh/MeshBufferAccess.h"

#include <IAnimatedMesh.h>
#include <plane3d.h>

#include <array>
#include <vector>

namespace lib3d::test {

// Takes a built mesh apart for checks: a buffer of its first frame yields index triples, whose
// numbers are valid only for reading positions and normals from that same buffer.
inline irr::scene::IMeshBuffer& BufferOf(irr::scene::IAnimatedMesh& mesh, irr::u32 index = 0)
{
    return *mesh.getMesh(0)->getMeshBuffer(index);
}

inline std::vector<std::array<irr::u32, 3>> TrianglesOf(const irr::scene::IMeshBuffer& buffer)
{
    std::vector<std::array<irr::u32, 3>> triangles;
    // Adding to i keeps the unsigned bound from wrapping on an empty buffer; an incomplete last
    // triple is dropped, so 7 indices give 2 triangles.
    for (irr::u32 i = 0; i + 2 < buffer.getIndexCount(); i += 3)
        triangles.push_back({IndexAt(buffer, i), IndexAt(buffer, i + 1), IndexAt(buffer, i + 2)});
    return triangles;
}

inline irr::core::vector3df PositionOf(const irr::scene::IMeshBuffer& buffer, irr::u32 i)
{
    return StandardVertex(buffer, i)->Pos;
}

// The normal of the triangle as wound.
inline irr::core::vector3df WoundNormal(const irr::scene::IMeshBuffer& buffer, const std::array<irr::u32, 3>& t)
{
    // Comes from the corner order alone, not the stored vertex normals: swapping two corners
    // negates it.
    return irr::core::plane3df(PositionOf(buffer, t[0]), PositionOf(buffer, t[1]), PositionOf(buffer, t[2])).Normal;
}

}  // namespace lib3d::test
