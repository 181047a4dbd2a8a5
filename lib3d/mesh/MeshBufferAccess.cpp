// Vertex and index access by vertex and index type, and the editable views of the buffer kinds
// whose lists can change.
#include "lib3d/mesh/MeshBufferAccess.h"

#include "quvavr/EngineMaterial.h"
#include "quvavr/MeshNode.h"
#include "quvavr/SMaterial.h"

#include <CDynamicMeshBuffer.h>
#include <CMeshBuffer.h>
#include <IAnimatedMeshSceneNode.h>
#include <IMeshSceneNode.h>
#include <SAnimatedMesh.h>
#include <SMesh.h>
#include <SSkinMeshBuffer.h>

#include <type_traits>

namespace lib3d {
namespace {

using irr::u16;
using irr::u32;
using irr::video::S3DVertex;
using irr::video::S3DVertex2TCoords;

// The largest vertex count that 16-bit indices can address.
constexpr u32 k16BitVertexLimit = 65535;

// Vertices and indices held in Irrlicht arrays of one vertex type (standard, light-map and
// skinned buffers all keep 16-bit indices).
template <class Vertex>
class ArrayBuffer final : public EditableBuffer {
public:
    // Keeps references to the mesh buffer's own arrays, so every edit shows in the buffer at once,
    // and the buffer must outlive this view.
    ArrayBuffer(irr::core::array<Vertex>& vertices, irr::core::array<u16>& indices)
        : vertices_(vertices), indices_(indices)
    {
    }

    u32 VertexCount() const override { return vertices_.size(); }
    u32 AppendVertexCopy(u32 from) override
    {
        // Copied out before the append, because growing the array can move its elements. `from`
        // must be an existing vertex; it is not checked here.
        const Vertex copy = vertices_[from];
        vertices_.push_back(copy);
        return vertices_.size() - 1;
    }
    // The value must fit in 16 bits: 65536 would be stored as 0.
    void AppendIndex(u32 value) override { indices_.push_back(static_cast<u16>(value)); }
    // Can only shorten the lists. A count at or above the present size leaves that list alone, as
    // set_used with a larger count would expose elements nobody has filled.
    void Truncate(u32 vertexCount, u32 indexCount) override
    {
        if (vertexCount < vertices_.size())
            vertices_.set_used(vertexCount);
        if (indexCount < indices_.size())
            indices_.set_used(indexCount);
    }
    void Reserve(u32 vertexCount, u32 indexCount) override
    {
        // The false forbids shrinking, so asking for less room than is already allocated changes
        // nothing and loses no elements.
        vertices_.reallocate(vertexCount, false);
        indices_.reallocate(indexCount, false);
    }
    irr::core::vector2df* SecondTexCoords(u32 i) override
    {
        // Decided at compile time, since S3DVertex has no TCoords2 member to name. The pointer
        // leads into the array and may go stale once a vertex is appended.
        if constexpr (std::is_same_v<Vertex, S3DVertex2TCoords>)
            return &vertices_[i].TCoords2;
        else
            return nullptr;
    }

private:
    irr::core::array<Vertex>& vertices_;
    irr::core::array<u16>& indices_;
};

// The editable view of a CDynamicMeshBuffer, whose vertex type is known only at run time, so the
// methods ask the list for it. Everything that is not EVT_2TCOORDS is treated as S3DVertex, which
// holds because MakeEditable admits just those two types.
class DynamicBuffer final : public EditableBuffer {
public:
    explicit DynamicBuffer(irr::scene::CDynamicMeshBuffer& buffer) : buffer_(buffer) {}

    u32 VertexCount() const override { return buffer_.getVertexBuffer().size(); }
    u32 AppendVertexCopy(u32 from) override
    {
        irr::scene::IVertexBuffer& vertices = buffer_.getVertexBuffer();
        // push_back reads the element as the buffer's own vertex type: hand it a whole one.
        if (vertices.getType() == irr::video::EVT_2TCOORDS) {
            const S3DVertex2TCoords copy = static_cast<const S3DVertex2TCoords*>(vertices.getData())[from];
            vertices.push_back(copy);
        } else {
            const S3DVertex copy = static_cast<const S3DVertex*>(vertices.getData())[from];
            vertices.push_back(copy);
        }
        // Marks the list as changed, so that a copy held in a hardware buffer is uploaded again.
        vertices.setDirty();
        return vertices.size() - 1;
    }
    void AppendIndex(u32 value) override
    {
        // Passed on at full width: the list itself stores the value in 16 or 32 bits, depending on
        // its index type.
        buffer_.getIndexBuffer().push_back(value);
        buffer_.getIndexBuffer().setDirty();
    }
    void Truncate(u32 vertexCount, u32 indexCount) override
    {
        if (vertexCount < buffer_.getVertexBuffer().size())
            buffer_.getVertexBuffer().set_used(vertexCount);
        if (indexCount < buffer_.getIndexBuffer().size())
            buffer_.getIndexBuffer().set_used(indexCount);
    }
    void Reserve(u32 vertexCount, u32 indexCount) override
    {
        // The lists' reallocate cuts them down to a smaller size.
        if (vertexCount > buffer_.getVertexBuffer().allocated_size())
            buffer_.getVertexBuffer().reallocate(vertexCount);
        if (indexCount > buffer_.getIndexBuffer().allocated_size())
            buffer_.getIndexBuffer().reallocate(indexCount);
    }
    irr::core::vector2df* SecondTexCoords(u32 i) override
    {
        irr::scene::IVertexBuffer& vertices = buffer_.getVertexBuffer();
        if (vertices.getType() != irr::video::EVT_2TCOORDS)
            return nullptr;
        // As in ArrayBuffer, the pointer leads into the list's storage and may go stale when the
        // list grows; i is not checked.
        return &static_cast<S3DVertex2TCoords*>(vertices.getData())[i].TCoords2;
    }

private:
    irr::scene::CDynamicMeshBuffer& buffer_;
};

// The distance in bytes from one vertex to the next. 0 marks a layout this code does not handle,
// and StandardVertex turns it into a null result.
u32 VertexSize(irr::video::E_VERTEX_TYPE type)
{
    switch (type) {
    case irr::video::EVT_STANDARD:
        return sizeof(S3DVertex);
    case irr::video::EVT_2TCOORDS:
        return sizeof(S3DVertex2TCoords);
    default:
        return 0;
    }
}

}  // namespace

// Finds the mesh behind the node kinds handled here; other kinds and a null node give null. The
// node keeps its mesh: the returned pointer carries no reference of its own.
irr::scene::IMesh* NodeMesh(irr::scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    // Asked before the engine's node type, so a MeshNode is recognised whatever type it reports.
    if (quvavr::MeshNode* meshNode = quvavr::AsMeshNode(node))
        return meshNode->getMesh();
    switch (node->getType()) {
    case irr::scene::ESNT_MESH:
        return static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
    case irr::scene::ESNT_ANIMATED_MESH: {
        irr::scene::IAnimatedMesh* animated = static_cast<irr::scene::IAnimatedMeshSceneNode*>(node)->getMesh();
        // Frame 0 at full detail with no loop range, so the result does not depend on where the
        // animation stands.
        return animated ? animated->getMesh(0, 255, -1, -1) : nullptr;
    }
    default:
        return nullptr;
    }
}

u32 MeshPolyCount(const irr::scene::IMesh* mesh)
{
    if (!mesh)
        return 0;
    u32 count = 0;
    // Divided for each buffer separately, so left-over indices do not join across buffers: 7 and 5
    // indices count as 2 + 1 = 3 triangles, not 12 / 3 = 4.
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        count += mesh->getMeshBuffer(b)->getIndexCount() / 3;
    return count;
}

// Gives the part common to both layouts, which works because S3DVertex2TCoords derives from
// S3DVertex. The pointer allows changes in place and must not be kept while the buffer's vertices
// are reallocated.
S3DVertex* StandardVertex(irr::scene::IMeshBuffer& buffer, u32 i)
{
    const u32 size = VertexSize(buffer.getVertexType());
    if (size == 0 || i >= buffer.getVertexCount())
        return nullptr;
    // The step is the true vertex size, not that of S3DVertex: with 44-byte two-coordinate
    // vertices, vertex 2 starts at byte 88, not 72. The product is formed in size_t so that it
    // cannot wrap at 32 bits on a 64-bit platform.
    return reinterpret_cast<S3DVertex*>(static_cast<char*>(buffer.getVertices()) + std::size_t(i) * size);
}

const S3DVertex* StandardVertex(const irr::scene::IMeshBuffer& buffer, u32 i)
{
    // Casting const away is harmless here: the other overload only reads, and the result is const
    // again.
    return StandardVertex(const_cast<irr::scene::IMeshBuffer&>(buffer), i);
}

// There is no range check: i must be below the buffer's index count.
u32 IndexAt(const irr::scene::IMeshBuffer& buffer, u32 i)
{
    // getIndices is declared as a pointer to 16-bit values even for a 32-bit list. Without the
    // cast, element 1 would be the second half of the first index.
    if (buffer.getIndexType() == irr::video::EIT_32BIT)
        return reinterpret_cast<const u32*>(buffer.getIndices())[i];
    return buffer.getIndices()[i];
}

irr::core::vector3df GetVertexPosition(const irr::scene::IMeshBuffer& buffer, u32 index)
{
    // An index past the end gives the origin instead of a read outside the buffer. A caller cannot
    // tell this from a vertex that really lies there.
    if (index >= buffer.getVertexCount())
        return {0, 0, 0};
    switch (buffer.getVertexType()) {
    case irr::video::EVT_STANDARD:
        return static_cast<const irr::video::S3DVertex*>(buffer.getVertices())[index].Pos;
    case irr::video::EVT_2TCOORDS:
        return static_cast<const irr::video::S3DVertex2TCoords*>(buffer.getVertices())[index].Pos;
    default:
        return {0, 0, 0};
    }
}

// The counterpart of IndexAt, with the same precondition on i. In a 16-bit list the value must be
// at most 65535, since the higher bits are cut off.
void SetIndexAt(irr::scene::IMeshBuffer& buffer, u32 i, u32 value)
{
    if (buffer.getIndexType() == irr::video::EIT_32BIT)
        reinterpret_cast<u32*>(buffer.getIndices())[i] = value;
    else
        buffer.getIndices()[i] = static_cast<u16>(value);
}

// Finds the concrete buffer class, because IMeshBuffer itself offers no way to resize its lists.
// Callers must expect null, for other classes and for unsupported vertex types. The view refers to
// the buffer without holding it, so it must not outlive it.
std::unique_ptr<EditableBuffer> MakeEditable(irr::scene::IMeshBuffer& buffer)
{
    using irr::video::EVT_2TCOORDS;
    using irr::video::EVT_STANDARD;
    if (auto* standard = dynamic_cast<irr::scene::SMeshBuffer*>(&buffer))
        return std::make_unique<ArrayBuffer<S3DVertex>>(standard->Vertices, standard->Indices);
    if (auto* lightMap = dynamic_cast<irr::scene::SMeshBufferLightMap*>(&buffer))
        return std::make_unique<ArrayBuffer<S3DVertex2TCoords>>(lightMap->Vertices, lightMap->Indices);
    if (auto* skin = dynamic_cast<irr::scene::SSkinMeshBuffer*>(&buffer)) {
        // A skinned buffer has a separate vertex list for each layout, and VertexType says which
        // one is in use. Editing another list would have no effect on what is drawn.
        if (skin->VertexType == EVT_STANDARD)
            return std::make_unique<ArrayBuffer<S3DVertex>>(skin->Vertices_Standard, skin->Indices);
        if (skin->VertexType == EVT_2TCOORDS)
            return std::make_unique<ArrayBuffer<S3DVertex2TCoords>>(skin->Vertices_2TCoords, skin->Indices);
        return nullptr;
    }
    if (auto* dynamic = dynamic_cast<irr::scene::CDynamicMeshBuffer*>(&buffer)) {
        const irr::video::E_VERTEX_TYPE type = dynamic->getVertexBuffer().getType();
        // DynamicBuffer casts the vertex data to one of these two types, so any other layout must
        // be turned away here.
        if (type == EVT_STANDARD || type == EVT_2TCOORDS)
            return std::make_unique<DynamicBuffer>(*dynamic);
    }
    return nullptr;
}

// Copies both lists into a new buffer with the default material and picks the buffer class by
// vertex count. Every index must be below vertices.size(); this is not checked.
quvavr::IrrPtr<irr::scene::IMeshBuffer> CreateStandardBuffer(std::span<const S3DVertex> vertices,
                                                             std::span<const u32> indices)
{
    const irr::video::SMaterial material = quvavr::ToEngineMaterial(quvavr::SMaterial{});
    // With 65535 vertices the highest index is 65534, so the narrowing to 16 bits below loses
    // nothing. From 65536 vertices on, the 32-bit buffer is used.
    if (vertices.size() <= k16BitVertexLimit) {
        quvavr::IrrPtr<irr::scene::SMeshBuffer> buffer(new irr::scene::SMeshBuffer());
        buffer->Material = material;
        buffer->Vertices.reallocate(static_cast<u32>(vertices.size()));
        for (const S3DVertex& vertex : vertices)
            buffer->Vertices.push_back(vertex);
        buffer->Indices.reallocate(static_cast<u32>(indices.size()));
        for (const u32 index : indices)
            buffer->Indices.push_back(static_cast<u16>(index));
        // Must follow the vertices, as the box is computed from the positions stored by then.
        buffer->recalculateBoundingBox();
        return quvavr::IrrPtr<irr::scene::IMeshBuffer>(buffer.Release());
    }
    // SMeshBuffer can hold only 16-bit indices, so large meshes go into a CDynamicMeshBuffer with
    // 32-bit ones.
    quvavr::IrrPtr<irr::scene::CDynamicMeshBuffer> buffer(
        new irr::scene::CDynamicMeshBuffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT));
    buffer->getMaterial() = material;
    irr::scene::IVertexBuffer& vertexList = buffer->getVertexBuffer();
    vertexList.reallocate(static_cast<u32>(vertices.size()));
    for (const S3DVertex& vertex : vertices)
        vertexList.push_back(vertex);
    irr::scene::IIndexBuffer& indexList = buffer->getIndexBuffer();
    indexList.reallocate(static_cast<u32>(indices.size()));
    for (const u32 index : indices)
        indexList.push_back(index);
    buffer->recalculateBoundingBox();
    return quvavr::IrrPtr<irr::scene::IMeshBuffer>(buffer.Release());
}

// Wraps the buffers in a mesh that becomes the single frame of an animated mesh. The buffers are
// shared, not copied, so later changes to one show in the result.
quvavr::IrrPtr<irr::scene::IAnimatedMesh> CreateAnimatedMesh(
    std::span<const quvavr::IrrPtr<irr::scene::IMeshBuffer>> buffers)
{
    quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh());
    for (const quvavr::IrrPtr<irr::scene::IMeshBuffer>& buffer : buffers) {
        // Null entries are skipped and leave no gap, so later buffers move up: from A, null, B the
        // mesh gets A as buffer 0 and B as buffer 1.
        if (buffer)
            mesh->addMeshBuffer(buffer.get());
    }
    // The mesh's box comes first, because the animated mesh builds its own from the boxes of its
    // frames.
    mesh->recalculateBoundingBox();
    quvavr::IrrPtr<irr::scene::SAnimatedMesh> animated(new irr::scene::SAnimatedMesh());
    // addMesh takes a reference of its own, so the frame lives on when the local pointer lets go
    // at the end of the function.
    animated->addMesh(mesh.get());
    animated->recalculateBoundingBox();
    return quvavr::IrrPtr<irr::scene::IAnimatedMesh>(animated.Release());
}

}  // namespace lib3d
