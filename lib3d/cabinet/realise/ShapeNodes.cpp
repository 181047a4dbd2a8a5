// Box and extrusion nodes.
#include "lib3d/cabinet/realise/ShapeNodes.h"

#include "lib3d/mesh/Prefetch.h"
#include "lib3d/scene/geometry/Triangulate.h"
#include "quvavr/IrrPtr.h"

#include <SMesh.h>
#include <SMeshBuffer.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lib3d {
namespace {

using irr::core::vector3df;

// Builds the vertices and triangles of boxes and swept outlines from a ShapeRecord held in the
// scene node's attributes. AddBoxNode and AddExtrusionNode fill such a record and pass it to
// AddShapeNode, which makes a node with one empty buffer and calls Rebuild. The setters go through
// ReshapeNode, which edits the record and calls Rebuild only when the mesh no longer fits it.
// Rebuild empties the buffer, has FillBox or FillExtrusion write faces through a FaceSink, then
// notes the mesh and the buffer's change counters in `built`, by which a later reshape tells
// whether the mesh can stay.
constexpr std::size_t kMaxVertices = std::numeric_limits<irr::u16>::max();

// Collects one buffer's faces; a face that would not fit in 16-bit indices is left out.
class FaceSink {
public:
    explicit FaceSink(irr::scene::SMeshBuffer& target) : buffer(target) {}

    // A flat quad a-b-c-d turned to face `normal`; uv of each corner given.
    void Quad(const std::array<vector3df, 4>& corners, const std::array<irr::core::vector2df, 4>& uv,
              const vector3df& normal)
    {
        if (!Room(4))
            return;
        // Faces share no vertices, even where their corners coincide: a vertex holds one normal
        // and one uv, and neighbouring faces need different ones.
        const irr::u16 first = static_cast<irr::u16>(buffer.Vertices.size());
        for (std::size_t i = 0; i < 4; ++i)
            buffer.Vertices.push_back(irr::video::S3DVertex(corners[i], normal, 0xFFFFFFFF, uv[i]));
        Triangle(first, first + 1, first + 2, normal);
        Triangle(first, first + 2, first + 3, normal);
    }

    // A flat polygon: its corners, their uv and the triangles over them.
    void Polygon(std::span<const vector3df> corners, std::span<const irr::core::vector2df> uv,
                 std::span<const lib3d::Triangle> triangles, const vector3df& normal)
    {
        if (!Room(corners.size()))
            return;
        const irr::u16 first = static_cast<irr::u16>(buffer.Vertices.size());
        for (std::size_t i = 0; i < corners.size(); ++i)
            buffer.Vertices.push_back(irr::video::S3DVertex(corners[i], normal, 0xFFFFFFFF, uv[i]));
        for (const lib3d::Triangle& t : triangles)
            Triangle(first + t.a, first + t.b, first + t.c, normal);
    }

private:
    // Asked for the whole face before its first vertex goes in, so no face is left half written.
    // With 65,530 vertices in place one more quad fits (65,534) and the next does not.
    [[nodiscard]] bool Room(std::size_t count) const { return buffer.Vertices.size() + count <= kMaxVertices; }

    // Wound so that (b - a) x (c - a) points along the normal: the engine's front side.
    void Triangle(int a, int b, int c, const vector3df& normal)
    {
        const vector3df& pa = buffer.Vertices[a].Pos;
        const vector3df& pb = buffer.Vertices[b].Pos;
        const vector3df& pc = buffer.Vertices[c].Pos;
        // Callers may give corners in either turning sense. The box face at z0 has (b - a) x (c -
        // a) along +z while its normal is -z, so b and c change places; the face at z1, with its
        // corners in the same order, keeps them.
        if ((pb - pa).crossProduct(pc - pa).dotProduct(normal) < 0)
            std::swap(b, c);
        for (const int index : {a, b, c})
            buffer.Indices.push_back(static_cast<irr::u16>(index));
    }

    // Not owned: the buffer must outlive the sink. Faces are added behind what it already holds,
    // so Rebuild empties it first.
    irr::scene::SMeshBuffer& buffer;
};

void FillBox(FaceSink& sink, const vector3df& size)
{
    // Part width along scene x, depth along scene z, height up scene y.
    const float x0 = -size.X / 2, x1 = size.X / 2;
    // Size is in part order, so Y becomes scene z and Z becomes scene y. A size of (6, 3, 0.2)
    // spans x -3 to 3, z -1.5 to 1.5 and y 0 to 0.2.
    const float z0 = -size.Y / 2, z1 = size.Y / 2;
    const float y0 = 0.0f, y1 = size.Z;
    using uv = irr::core::vector2df;
    sink.Quad({vector3df(x0, y0, z0), vector3df(x1, y0, z0), vector3df(x1, y1, z0), vector3df(x0, y1, z0)},
              {uv(x0, y0), uv(x1, y0), uv(x1, y1), uv(x0, y1)}, {0, 0, -1});
    sink.Quad({vector3df(x0, y0, z1), vector3df(x1, y0, z1), vector3df(x1, y1, z1), vector3df(x0, y1, z1)},
              {uv(x0, y0), uv(x1, y0), uv(x1, y1), uv(x0, y1)}, {0, 0, 1});
    sink.Quad({vector3df(x0, y0, z0), vector3df(x0, y0, z1), vector3df(x0, y1, z1), vector3df(x0, y1, z0)},
              {uv(z0, y0), uv(z1, y0), uv(z1, y1), uv(z0, y1)}, {-1, 0, 0});
    sink.Quad({vector3df(x1, y0, z0), vector3df(x1, y0, z1), vector3df(x1, y1, z1), vector3df(x1, y1, z0)},
              {uv(z0, y0), uv(z1, y0), uv(z1, y1), uv(z0, y1)}, {1, 0, 0});
    sink.Quad({vector3df(x0, y0, z0), vector3df(x1, y0, z0), vector3df(x1, y0, z1), vector3df(x0, y0, z1)},
              {uv(x0, z0), uv(x1, z0), uv(x1, z1), uv(x0, z1)}, {0, -1, 0});
    sink.Quad({vector3df(x0, y1, z0), vector3df(x1, y1, z0), vector3df(x1, y1, z1), vector3df(x0, y1, z1)},
              {uv(x0, z0), uv(x1, z0), uv(x1, z1), uv(x0, z1)}, {0, 1, 0});
}

// The scene direction of a part axis: plan x runs against scene x, depth along z, height up y.
vector3df CountAxis(int direction)
{
    switch (direction) {
    case 2:
        return {0, 0, 1};
    case 3:
        return {0, 1, 0};
    default:
        return {-1, 0, 0};
    }
}

// The two scene axes of the plane across the sweep (the sweep's largest component left out).
std::pair<int, int> PlaneAxes(const vector3df& sweep, std::span<const vector3df> outline)
{
    vector3df across = sweep;
    if (across.getLengthSQ() == 0.0f && outline.size() >= 3) {
        // No sweep: the outline's own normal says which plane it lies in.
        for (std::size_t i = 0; i < outline.size(); ++i)
            across += outline[i].crossProduct(outline[(i + 1) % outline.size()]);
    }
    const float ax = std::fabs(across.X), ay = std::fabs(across.Y), az = std::fabs(across.Z);
    // Dropping the largest component keeps an outline that lies across the sweep from being
    // flattened to a line. Ties go to x, then y. A sweep of (0, 2, 0.5) gives {0, 2}, so the caps
    // are laid out over x and z.
    if (ax >= ay && ax >= az)
        return {2, 1};
    if (ay >= az)
        return {0, 2};
    return {0, 1};
}

float Component(const vector3df& v, int axis)
{
    return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z;
}

void FillExtrusion(FaceSink& sink, const quvavr::ShapeRecord& shape)
{
    const std::size_t n = shape.outline.size();
    // Two points are enough: their edges there and back give two walls facing opposite ways,
    // without caps.
    if (n < 2)
        return;
    const vector3df& sweep = shape.vector;
    vector3df area;
    // The sum points along the outline's normal, its sign telling which way the corners run. The
    // unit square (0,0,0), (1,0,0), (1,0,1), (0,0,1) gives (0,-2,0); against a sweep of (0,1,0)
    // that is negative, so winding is -1. The first edge's normal (0,0,1) is then turned to
    // (0,0,-1), out of the square.
    for (std::size_t i = 0; i < n; ++i)
        area += shape.outline[i].crossProduct(shape.outline[(i + 1) % n]);
    const float winding = area.dotProduct(sweep) < 0 ? -1.0f : 1.0f;
    const vector3df axis = CountAxis(shape.countDirection);
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const vector3df& p : shape.outline) {
        low = std::min(low, p.dotProduct(axis));
        high = std::max(high, p.dotProduct(axis));
    }
    // The outline's own extent along the count axis, so that copies stand edge to edge.
    const float pitch = high - low;
    const auto [u, v] = PlaneAxes(sweep, shape.outline);
    const float length = sweep.getLength();
    vector3df sweepNormal = sweep;
    sweepNormal.normalize();

    // The caps' triangles, the same for every copy.
    std::vector<Point2d> flat;
    flat.reserve(n);
    for (const vector3df& p : shape.outline)
        flat.push_back({Component(p, u), Component(p, v)});
    std::vector<lib3d::Triangle> caps;
    DelaunayTriangulator triangulator;
    // The triangles index the outline's points in their order, which is why both caps can use
    // them. Where the triangulation fails or the sweep has no length, the walls are built without
    // caps.
    if (n >= 3 && length > 0.0f && !TriangulatePolygon(triangulator, flat, caps))
        caps.clear();

    // A count below 1 still builds one profile.
    const int copies = std::max(shape.profileCount, 1);
    for (int copy = 0; copy < copies; ++copy) {
        // The offset is added once to each copy, so it moves the whole row and opens no gaps. With
        // a pitch of 0.4, an offset of 0.1 and the axis (-1, 0, 0), the third copy is shifted to x
        // = -0.9.
        const vector3df shift = axis * (static_cast<float>(copy) * pitch + shape.offset);
        float along = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const vector3df a = shape.outline[i] + shift;
            const vector3df b = shape.outline[(i + 1) % n] + shift;
            const vector3df edge = b - a;
            const float edgeLength = edge.getLength();
            // A repeated point, such as a last one equal to the first, gives an edge without
            // direction, from which no normal can be made.
            if (edgeLength == 0.0f)
                continue;
            vector3df normal = edge.crossProduct(sweep) * winding;
            normal.normalize();
            using uv = irr::core::vector2df;
            // The picture runs on round the outline: after a first edge of length 1, a second of
            // 0.5 takes u from 1 to 1.5. Each copy starts again at 0.
            sink.Quad({a, b, b + sweep, a + sweep},
                      {uv(along, 0), uv(along + edgeLength, 0), uv(along + edgeLength, length), uv(along, length)},
                      normal);
            along += edgeLength;
        }
        if (caps.empty())
            continue;
        std::vector<vector3df> bottom, top;
        std::vector<irr::core::vector2df> uvs;
        for (std::size_t i = 0; i < n; ++i) {
            bottom.push_back(shape.outline[i] + shift);
            top.push_back(shape.outline[i] + shift + sweep);
            // Taken from the outline before the shift, so every copy shows the same part of the
            // picture on its caps.
            uvs.emplace_back(flat[i].x, flat[i].y);
        }
        sink.Polygon(bottom, uvs, caps, -sweepNormal);
        sink.Polygon(top, uvs, caps, sweepNormal);
    }
}

void Rebuild(quvavr::MeshNode& node)
{
    // The node must hold a shape, and its mesh must be an SMesh whose first buffer is an
    // SMeshBuffer, as AddShapeNode makes them; neither cast is checked.
    const quvavr::ShapeRecord& shape = *node.Attributes().shape;
    auto* mesh = static_cast<irr::scene::SMesh*>(node.getMesh());
    auto* buffer = static_cast<irr::scene::SMeshBuffer*>(mesh->getMeshBuffer(0));
    buffer->Vertices.set_used(0);
    buffer->Indices.set_used(0);
    FaceSink sink(*buffer);
    if (shape.kind == quvavr::ShapeRecord::Kind::Box) {
        // Six quads: room for them at once, where growing by push_back took four allocations each.
        buffer->Vertices.reallocate(24, false);
        buffer->Indices.reallocate(36, false);
        FillBox(sink, shape.vector);
    } else {
        FillExtrusion(sink, shape);
    }
    // The buffer's box comes first, because the mesh's box is put together from those of its
    // buffers.
    buffer->recalculateBoundingBox();
    // This raises the change counters, so it must come before they are read into `built`; the
    // other way round, StillBuilt would take this very build for a later edit.
    buffer->setDirty();
    mesh->recalculateBoundingBox();
    // The reference held here keeps the mesh alive, so no newer mesh can turn up at the same
    // address and pass for this one in StillBuilt.
    node.Attributes().shape->built = {quvavr::IrrPtr<irr::scene::IMesh>::Grab(mesh), buffer,
                                      buffer->getChangedID_Vertex(), buffer->getChangedID_Index()};
}

// Bit for bit: a size of -0 builds other vertices than one of +0.
bool SameBits(float a, float b)
{
    // Comparing with == would also find a NaN unequal to itself and rebuild an untouched shape at
    // each refresh.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool SameBits(const vector3df& a, const vector3df& b)
{
    return SameBits(a.X, b.X) && SameBits(a.Y, b.Y) && SameBits(a.Z, b.Z);
}

// Whether `after` builds the mesh `before` built bit for bit.
bool SameShape(const quvavr::ShapeRecord& before, const quvavr::ShapeRecord& after)
{
    if (before.kind != after.kind || !SameBits(before.vector, after.vector))
        return false;
    // A box is built from its vector alone, so its other fields do not count. Any further field
    // that FillExtrusion comes to read must be compared here, or changing it would leave the old
    // mesh standing.
    return after.kind != quvavr::ShapeRecord::Kind::Extrusion ||
           (before.profileCount == after.profileCount && before.countDirection == after.countDirection &&
            SameBits(before.offset, after.offset) &&
            std::equal(before.outline.begin(), before.outline.end(), after.outline.begin(), after.outline.end(),
                       [](const vector3df& a, const vector3df& b) { return SameBits(a, b); }));
}

// Whether the node still shows the mesh last built and nothing edited it since: whatever
// edits a mesh (a texture fit, a subdivision) marks its buffer changed.
bool StillBuilt(quvavr::MeshNode& node, const quvavr::ShapeRecord::Build& built)
{
    return built.mesh && node.getMesh() == built.mesh.get() && built.buffer->getChangedID_Vertex() == built.vertexChange &&
           built.buffer->getChangedID_Index() == built.indexChange;
}

quvavr::MeshNode* AddShapeNode(irr::scene::ISceneManager& scene, quvavr::ShapeRecord shape,
                               const vector3df& position, const vector3df& rotation)
{
    quvavr::IrrPtr<irr::scene::SMeshBuffer> buffer(new irr::scene::SMeshBuffer);
    quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
    // The mesh takes its own reference to the buffer, which thus outlives the local pointer.
    mesh->addMeshBuffer(buffer.get());
    quvavr::MeshNode* node = quvavr::AddMeshNode(scene, mesh.get(), nullptr, 0, position, rotation);
    // Must be in place before Rebuild, which reads the shape from the node.
    node->Attributes().shape = std::move(shape);
    // Texture coordinates run in scene units: one unit spans 100 mm of a picture, so fitting a
    // picture of w mm scales it by 100 / w.
    for (quvavr::SMaterial& material : node->Materials()) {
        material.KeepPictureSize = true;
        material.PictureWidth = 100;
        material.PictureHeight = 100;
    }
    Rebuild(*node);
    return node;
}

quvavr::MeshNode* ShapeNode(irr::scene::ISceneNode* node)
{
    quvavr::MeshNode* mesh = quvavr::AsMeshNode(node);
    return mesh && mesh->Attributes().shape ? mesh : nullptr;
}

}  // namespace

bool ReshapeNode(irr::scene::ISceneNode* node, const std::function<void(quvavr::ShapeRecord&)>& change)
{
    quvavr::MeshNode* shaped = ShapeNode(node);
    if (!shaped)
        return false;
    // A refresh of an unchanged part then leaves its mesh, which is most of the refresh's cost.
    quvavr::ShapeRecord& shape = *shaped->Attributes().shape;
    // Taken out before the copy below, so that `before` holds only the shape. It is put back if
    // the mesh stays; otherwise Rebuild writes a new one.
    quvavr::ShapeRecord::Build built = std::move(shape.built);
    const quvavr::ShapeRecord before = shape;
    change(shape);
    // Both tests are needed: a mesh edited since its build is filled anew even for an equal shape,
    // which also brings its texture coordinates back to scene units.
    if (SameShape(before, shape) && StillBuilt(*shaped, built))
        shape.built = std::move(built);
    else
        Rebuild(*shaped);
    return true;
}

quvavr::MeshNode* AddBoxNode(irr::scene::ISceneManager& scene, const vector3df& size, const vector3df& position,
                             const vector3df& rotation)
{
    // The kind stays at the record's default, which must be Box for this to work.
    quvavr::ShapeRecord shape;
    shape.vector = size;
    return AddShapeNode(scene, std::move(shape), position, rotation);
}

quvavr::MeshNode* AddExtrusionNode(irr::scene::ISceneManager& scene, std::span<const vector3df> outline,
                                   const vector3df& vector, const vector3df& position, const vector3df& rotation,
                                   int profileCount, int countDirection)
{
    quvavr::ShapeRecord shape;
    shape.kind = quvavr::ShapeRecord::Kind::Extrusion;
    shape.vector = vector;
    // The points are copied, so the caller's span need not outlive the call.
    shape.outline.assign(outline.begin(), outline.end());
    shape.profileCount = profileCount;
    shape.countDirection = countDirection;
    return AddShapeNode(scene, std::move(shape), position, rotation);
}

const quvavr::ShapeRecord* NodeShape(const irr::scene::ISceneNode* node)
{
    const quvavr::MeshNode* mesh = quvavr::AsMeshNode(node);
    // Points into the node's own attributes: later reshapes show through it, and it must not be
    // kept beyond the node.
    return mesh && mesh->Attributes().shape ? &*mesh->Attributes().shape : nullptr;
}

bool SetShapeVector(irr::scene::ISceneNode* node, const vector3df& vector)
{
    return ReshapeNode(node, [&](quvavr::ShapeRecord& shape) { shape.vector = vector; });
}

bool SetShapeOutline(irr::scene::ISceneNode* node, std::span<const vector3df> outline)
{
    // The span must not view this shape's own outline, as reached through NodeShape, since a
    // vector cannot be assigned from its own elements. A box stores the outline but keeps its
    // mesh.
    return ReshapeNode(node, [&](quvavr::ShapeRecord& shape) { shape.outline.assign(outline.begin(), outline.end()); });
}

bool SetProfileCount(irr::scene::ISceneNode* node, int count)
{
    // Stored as given: 0 builds one profile, yet GetProfileCount answers 0.
    return ReshapeNode(node, [&](quvavr::ShapeRecord& shape) { shape.profileCount = count; });
}

bool SetProfileOffset(irr::scene::ISceneNode* node, float offset)
{
    return ReshapeNode(node, [&](quvavr::ShapeRecord& shape) { shape.offset = offset; });
}

void FetchShapeMesh(const irr::scene::ISceneNode* node)
{
    const quvavr::ShapeRecord* shape = NodeShape(node);
    if (!shape || !shape->built.buffer)
        return;
    // Fetches the buffer object, where StillBuilt reads the change counters, and not the vertex
    // and index arrays it points to.
    Prefetch(shape->built.buffer, sizeof(irr::scene::SMeshBuffer));
}

int GetProfileCount(const irr::scene::ISceneNode* node)
{
    const quvavr::ShapeRecord* shape = NodeShape(node);
    return shape && shape->kind == quvavr::ShapeRecord::Kind::Extrusion ? shape->profileCount : 0;
}

}  // namespace lib3d
