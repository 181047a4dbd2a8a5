// Access to the vertices and indices of any Irrlicht mesh buffer (standard buffers, the
// two-coordinate and skinned ones, dynamic buffers with 16- or 32-bit indices), and the making
// of new standard buffers and animated meshes from plain lists.
#pragma once

#include "quvavr/IrrPtr.h"

#include <IAnimatedMesh.h>
#include <IMesh.h>
#include <IMeshBuffer.h>
#include <ISceneNode.h>
#include <S3DVertex.h>

#include <memory>
#include <span>

namespace lib3d {

// Vertices made by the mesh builders: opaque light grey and opaque white.
inline constexpr irr::u32 kBuilderGrey = 0xFFC0C0C0;
inline constexpr irr::u32 kBuilderWhite = 0xFFFFFFFF;

// The mesh a node shows in frame 0: that of the system's mesh node or an Irrlicht mesh node,
// frame 0 at full detail of an animated mesh node; null for other nodes.
[[nodiscard]] irr::scene::IMesh* NodeMesh(irr::scene::ISceneNode* node);

// Triangles of all buffers of the mesh (index count / 3 each); 0 for none.
[[nodiscard]] irr::u32 MeshPolyCount(const irr::scene::IMesh* mesh);

// Vertex i of a buffer of 36- or 44-byte vertices seen as its standard part; null for other
// vertex types. Indices are read and written through the buffer's index type.
[[nodiscard]] irr::video::S3DVertex* StandardVertex(irr::scene::IMeshBuffer& buffer, irr::u32 i);
[[nodiscard]] const irr::video::S3DVertex* StandardVertex(const irr::scene::IMeshBuffer& buffer, irr::u32 i);
[[nodiscard]] irr::u32 IndexAt(const irr::scene::IMeshBuffer& buffer, irr::u32 i);
void SetIndexAt(irr::scene::IMeshBuffer& buffer, irr::u32 i, irr::u32 value);

// Position of a vertex of a standard or two-texture-coordinate buffer; (0, 0, 0) for any other
// vertex type and for an index beyond the vertices.
[[nodiscard]] irr::core::vector3df GetVertexPosition(const irr::scene::IMeshBuffer& buffer, irr::u32 index);

// A buffer of 36- or 44-byte vertices whose lists can grow and shrink: Irrlicht's standard,
// light-map, skinned and dynamic buffers. Appended indices must fit the index type.
class EditableBuffer {
public:
    virtual ~EditableBuffer() = default;
    [[nodiscard]] virtual irr::u32 VertexCount() const = 0;
    // Appends a copy of vertex `from` (all of its fields) and returns the new vertex's index.
    virtual irr::u32 AppendVertexCopy(irr::u32 from) = 0;
    virtual void AppendIndex(irr::u32 value) = 0;
    // Drops the vertices from `vertexCount` and the indices from `indexCount` on.
    virtual void Truncate(irr::u32 vertexCount, irr::u32 indexCount) = 0;
    // Room for this many vertices and indices in all, so that appending up to them moves no list.
    virtual void Reserve(irr::u32 vertexCount, irr::u32 indexCount) = 0;
    // The second texture coordinates of vertex i; null for 36-byte vertices.
    [[nodiscard]] virtual irr::core::vector2df* SecondTexCoords(irr::u32 i) = 0;
};

// The editable form of the buffer; null for buffers of other vertex types or kinds.
[[nodiscard]] std::unique_ptr<EditableBuffer> MakeEditable(irr::scene::IMeshBuffer& buffer);

// A new buffer of 36-byte vertices holding the lists, with the default material of the system
// and its box computed: a standard buffer, or a dynamic one with 32-bit indices when there are
// more vertices than 16-bit indices can reach.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> CreateStandardBuffer(
    std::span<const irr::video::S3DVertex> vertices, std::span<const irr::u32> indices);

// One mesh of the buffers (in order, each referenced by it) in a new animated mesh as its only
// frame, boxes computed. The caller holds the only reference to the result.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> CreateAnimatedMesh(
    std::span<const quvavr::IrrPtr<irr::scene::IMeshBuffer>> buffers);

}  // namespace lib3d
