// The baked-mesh file that the ray tracer's scene text refers to: one node's mesh, buffer by
// buffer, with each material's texture transform already applied to the texture coordinates.
// Little-endian: u32 magic 2012731, "QUVA.PBD" with its NUL, version byte 11, two zero bytes,
// u32 buffer count N, N pairs (u32 vertex count, u32 index count), then per buffer its vertices
// (36 bytes: position, normal, ARGB colour, first texture coordinate) and its u32 indices.
#pragma once

#include <ISceneNode.h>
#include <S3DVertex.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace lib3d {

inline constexpr std::uint32_t kPbdMagic = 2012731;
inline constexpr std::size_t kPbdHeaderSize = 20;
inline constexpr std::size_t kPbdVertexSize = 36;

// The file's bytes for the node's mesh (frame 0); `flipped` negates x of positions and normals.
// Buffers without vertex data (other layouts) are stored with no vertices and no indices.
[[nodiscard]] std::string PbdFileBytes(irr::scene::ISceneNode& node, bool flipped);

// Writes the file (a system path text); false when it cannot be written. A link in its place
// is refused: the folder is the library's own.
[[nodiscard]] bool writePbdFile(std::string_view path, irr::scene::ISceneNode& node, bool flipped);

// The file at `path` holds exactly what writePbdFile would write now, so it can be kept.
[[nodiscard]] bool IsPbdFileCurrent(irr::scene::ISceneNode& node, std::string_view path, bool flipped);

// The first 36 bytes of each two-coordinate vertex: its second texture coordinate is dropped.
void DropSecondTexCoords(const irr::video::S3DVertex2TCoords* source, irr::video::S3DVertex* destination,
                         std::size_t count);

}  // namespace lib3d
