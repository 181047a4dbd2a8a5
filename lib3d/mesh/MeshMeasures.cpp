// Outline and mesh measures, face flipping and box projection.
#include "lib3d/mesh/MeshMeasures.h"

#include "lib3d/mesh/MeshBufferAccess.h"

#include <IMesh.h>

#include <cmath>
#include <vector>

namespace lib3d {

using irr::u32;
using irr::core::vector3df;

// Measures closed outlines and triangle meshes, and rewrites a buffer's winding or texture
// coordinates in place. A node's area is the sum over its buffers, and a buffer's area the sum
// over its triangles, with the node's matrix applied to the positions before a triangle is
// measured. Sums run in double and are narrowed to float on return. The two editing functions work
// through the shared vertex and index accessors and finish by marking the buffer dirty, so that
// Irrlicht refreshes a hardware copy.
float PolygonPerimeter(const PointList& points)
{
    const u32 n = points.size();
    if (n < 2)
        return 0.0f;
    double length = 0.0;
    // The modulo joins the last point to the first. Two points 3 apart therefore give 6, the side
    // out and the side back.
    for (u32 i = 0; i < n; ++i)
        length += points[i].getDistanceFrom(points[(i + 1) % n]);
    return static_cast<float>(length);
}

float PolygonAreaXZ(const PointList& points)
{
    const u32 n = points.size();
    if (n < 3)
        return 0.0f;
    double area = 0.0;
    // Each side adds its x step times its mean z, and sides running back in x subtract. The unit
    // square (0,0), (0,1), (1,1), (1,0) in x and z adds 0, 1 and 0 here and 0 for the closing
    // side, giving +1; the reverse order gives -1.
    for (u32 i = 1; i < n; ++i)
        area += (double(points[i].X) - points[i - 1].X) * (double(points[i].Z) + points[i - 1].Z) / 2.0;
    area += (double(points[0].X) - points[n - 1].X) * (double(points[0].Z) + points[n - 1].Z) / 2.0;
    return static_cast<float>(area);
}

float TriangleArea(const vector3df& p1, const vector3df& p2, const vector3df& p3)
{
    // In doubles: the area feeds quantities and prices.
    const double ux = double(p2.X) - p1.X;
    const double uy = double(p2.Y) - p1.Y;
    const double uz = double(p2.Z) - p1.Z;
    const double vx = double(p3.X) - p1.X;
    const double vy = double(p3.Y) - p1.Y;
    const double vz = double(p3.Z) - p1.Z;
    // The cross product's length is the area of the parallelogram on both sides, hence the
    // halving. Sides (3,0,0) and (0,4,0) give cz = 12 and area 6; collinear points give 0.
    const double cx = uy * vz - uz * vy;
    const double cy = uz * vx - ux * vz;
    const double cz = ux * vy - uy * vx;
    return static_cast<float>(std::sqrt(cx * cx + cy * cy + cz * cz) / 2.0);
}

float BufferSurfaceArea(const irr::scene::IMeshBuffer& buffer, const irr::core::matrix4& transform)
{
    const u32 vertexCount = buffer.getVertexCount();
    // A buffer has one vertex type, so testing vertex 0 covers the dereferences in the loop below.
    if (vertexCount == 0 || !StandardVertex(buffer, 0))
        return 0.0f;
    std::vector<vector3df> positions(vertexCount);
    // Transforming first lets the matrix's scale count: a uniform scale of 2 gives four times the
    // area.
    for (u32 i = 0; i < vertexCount; ++i)
        transform.transformVect(positions[i], StandardVertex(buffer, i)->Pos);
    double area = 0.0;
    const u32 indexCount = buffer.getIndexCount();
    for (u32 i = 0; i + 2 < indexCount; i += 3) {
        const u32 a = IndexAt(buffer, i);
        const u32 b = IndexAt(buffer, i + 1);
        const u32 c = IndexAt(buffer, i + 2);
        // A triangle naming a vertex beyond the buffer is left out of the sum, as it would read
        // past the positions.
        if (a < vertexCount && b < vertexCount && c < vertexCount)
            area += TriangleArea(positions[a], positions[b], positions[c]);
    }
    return static_cast<float>(area);
}

float NodeSurfaceArea(irr::scene::ISceneNode* node)
{
    const irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh)
        return 0.0f;
    const irr::core::matrix4& transform = node->getAbsoluteTransformation();
    double area = 0.0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        area += BufferSurfaceArea(*mesh->getMeshBuffer(b), transform);
    return static_cast<float>(area);
}

void FlipBufferFaces(irr::scene::IMeshBuffer& buffer)
{
    const u32 indexCount = buffer.getIndexCount();
    for (u32 i = 0; i + 2 < indexCount; i += 3) {
        const u32 first = IndexAt(buffer, i);
        SetIndexAt(buffer, i, IndexAt(buffer, i + 2));
        SetIndexAt(buffer, i + 2, first);
    }
    // Walks vertices, not triangles: a vertex shared by two triangles would otherwise be negated
    // twice and end up unchanged.
    for (u32 i = 0; i < buffer.getVertexCount(); ++i) {
        irr::video::S3DVertex* vertex = StandardVertex(buffer, i);
        if (!vertex)
            break;
        vertex->Normal = -vertex->Normal;
    }
    buffer.setDirty();
}

void BoxMapBufferUVs(irr::scene::IMeshBuffer& buffer)
{
    const irr::core::aabbox3df& box = buffer.getBoundingBox();
    // Taking the smaller and the absolute values keeps the extents non-negative even when the
    // box's edges are swapped.
    const vector3df low(std::fmin(box.MinEdge.X, box.MaxEdge.X), std::fmin(box.MinEdge.Y, box.MaxEdge.Y),
                        std::fmin(box.MinEdge.Z, box.MaxEdge.Z));
    const vector3df extent(std::fabs(box.MaxEdge.X - box.MinEdge.X), std::fabs(box.MaxEdge.Y - box.MinEdge.Y),
                           std::fabs(box.MaxEdge.Z - box.MinEdge.Z));
    for (u32 i = 0; i < buffer.getVertexCount(); ++i) {
        irr::video::S3DVertex* vertex = StandardVertex(buffer, i);
        if (!vertex)
            break;
        if (vertex->Normal.getLengthSQ() != 0.0f)
            vertex->Normal.normalize();
        const vector3df& p = vertex->Pos;
        const float nx = std::fabs(vertex->Normal.X);
        const float ny = std::fabs(vertex->Normal.Y);
        const float nz = std::fabs(vertex->Normal.Z);
        // The extents are part of each test, so a tie can fall through to another plane: normal
        // (1,1,0) in a box with no x extent skips this branch and lands in the z-y one. With x
        // from 0 to 4 and z from 0 to 2, an upward vertex at x 1, z 1 gets (0.25, -0.5).
        if (ny >= nx && ny >= nz && extent.X > 0.0f && extent.Z > 0.0f)
            vertex->TCoords.set((p.X - low.X) / extent.X, -(p.Z - low.Z) / extent.Z);
        else if (nx <= nz && ny <= nz && extent.X > 0.0f && extent.Y > 0.0f)
            vertex->TCoords.set((p.X - low.X) / extent.X, -(p.Y - low.Y) / extent.Y);
        else if (ny <= nx && nx >= nz && extent.Z > 0.0f && extent.Y > 0.0f)
            vertex->TCoords.set((p.Z - low.Z) / extent.Z, -(p.Y - low.Y) / extent.Y);
    }
    // An earlier scale or offset on layer 0 would otherwise be applied on top of the new
    // coordinates.
    buffer.getMaterial().setTextureMatrix(0, irr::core::IdentityMatrix);
    buffer.setDirty();
}

}  // namespace lib3d
