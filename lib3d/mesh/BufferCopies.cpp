// Copies of mesh buffers in another frame.
#include "lib3d/mesh/BufferCopies.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "quvavr/SMaterial.h"
#include "quvavr/EngineMaterial.h"

#include <CDynamicMeshBuffer.h>
#include <S3DVertex.h>

#include <vector>

namespace lib3d {

namespace {

// Normals follow the surface under a scale that differs by axis only through the inverse
// transpose of the turn-and-scale part.
irr::core::matrix4 NormalMatrix(irr::core::matrix4 matrix)
{
    // A normal is a direction, so only the turn and scale may act on it. Scaling x by 2 shows why
    // the inverse transpose is needed: the surface direction (1, -1, 0) becomes (2, -1, 0), and
    // the normal (1, 1, 0) must become (0.5, 1, 0) to stay at a right angle to it.
    matrix.setTranslation({0, 0, 0});
    irr::core::matrix4 inverse;
    // A matrix that flattens an axis (scale 0) has no inverse; the normals are then turned by the
    // matrix itself, without its translation.
    if (!matrix.getInverse(inverse))
        return matrix;
    return inverse.getTransposed();
}

// Works on its own copy of the normal and restores unit length, which the scale in the matrix
// changes. A normal of length 0 has no direction and is returned as it is.
irr::core::vector3df TurnNormal(const irr::core::matrix4& normals, irr::core::vector3df normal)
{
    normals.rotateVect(normal);
    if (normal.getLengthSQ() > 0.0f)
        normal.normalize();
    return normal;
}

}  // namespace

quvavr::IrrPtr<irr::scene::IMeshBuffer> TransformedBufferCopy(const irr::scene::IMeshBuffer& buffer,
                                                            irr::core::matrix4 matrix)
{
    // Worked out once, since the same normal matrix serves every vertex in both branches.
    const irr::core::matrix4 normals = NormalMatrix(matrix);
    const irr::u32 vertexCount = buffer.getVertexCount();
    const irr::u32 indexCount = buffer.getIndexCount();
    // Two-coordinate vertices are copied here because CreateStandardBuffer takes plain S3DVertex
    // values, which would lose the second texture coordinates.
    if (buffer.getVertexType() == irr::video::EVT_2TCOORDS) {
        const auto* from = static_cast<const irr::video::S3DVertex2TCoords*>(buffer.getVertices());
        // The same limit as in CreateStandardBuffer: 65535 vertices still get 16-bit indices,
        // 65536 get 32-bit ones.
        quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> copy(new irr::scene::CDynamicMeshBuffer(
            irr::video::EVT_2TCOORDS, vertexCount > 65535 ? irr::video::EIT_32BIT : irr::video::EIT_16BIT));
        copy->getMaterial() = quvavr::ToEngineMaterial(quvavr::SMaterial{});
        irr::scene::IVertexBuffer& vertices = copy->getVertexBuffer();
        vertices.reallocate(vertexCount);
        for (irr::u32 i = 0; i < vertexCount; ++i) {
            // The whole vertex is copied first, so colour and both sets of texture coordinates
            // come along; only position and normal are changed afterwards.
            irr::video::S3DVertex2TCoords vertex = from[i];
            matrix.transformVect(vertex.Pos);
            vertex.Normal = TurnNormal(normals, vertex.Normal);
            vertices.push_back(vertex);
        }
        irr::scene::IIndexBuffer& indices = copy->getIndexBuffer();
        indices.reallocate(indexCount);
        for (irr::u32 i = 0; i < indexCount; ++i)
            indices.push_back(IndexAt(buffer, i));
        copy->recalculateBoundingBox();
        return quvavr::IrrPtr<irr::scene::IMeshBuffer>(copy.Release());
    }
    std::vector<irr::video::S3DVertex> vertices;
    vertices.reserve(vertexCount);
    for (irr::u32 i = 0; i < vertexCount; ++i) {
        const irr::video::S3DVertex* from = StandardVertex(buffer, i);
        // StandardVertex gives null for a vertex layout it does not know. A default vertex then
        // takes the place, so the vertex count stays the same and the copied indices still point
        // at the right entries.
        irr::video::S3DVertex vertex = from ? *from : irr::video::S3DVertex();
        matrix.transformVect(vertex.Pos);
        vertex.Normal = TurnNormal(normals, vertex.Normal);
        vertices.push_back(vertex);
    }
    // Gathered as 32-bit values whatever the source uses; CreateStandardBuffer picks the final
    // width from the number of vertices.
    std::vector<irr::u32> indices;
    indices.reserve(indexCount);
    for (irr::u32 i = 0; i < indexCount; ++i)
        indices.push_back(IndexAt(buffer, i));
    return CreateStandardBuffer(vertices, indices);
}

}  // namespace lib3d
