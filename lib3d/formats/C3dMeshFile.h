// `C3dMeshFile` and `Z3dMeshFile`: the binary mesh files of the library (".c3d", ".z3d" and the
// textured ".c2d"), read into meshes that carry the system's material records (SystemMesh) and
// written from scene nodes with their companion ".qvm" material files. Paths are the system's
// path texts.
#pragma once

#include "lib3d/formats/MeshCache.h"
#include "quvavr/IrrPtr.h"

#include <IAnimatedMesh.h>
#include <ISceneNode.h>
#include <irrTypes.h>

#include <span>
#include <string_view>
#include <vector>

namespace lib3d {

// The readers give a new reference to the mesh, or null. A file that cannot be opened, or whose
// content is damaged (counts past its end, indices past their vertices, more than the limits of
// BinaryMeshBody.h), shows "网格文件" + DisplayPath(path) + "无法读取！" (caption "软件提示") and gives null;
// a file shorter than the header or with no buffers gives null silently. Meshes read are kept in
// the context's cache under the path as given (two paths that differ only in case are two
// meshes), and a cached mesh is given again unless `alwaysReload` is set.

// `ReadBinaryMesh`: a ".c3d" file of any version; a file without the binary header is old mesh
// text (ReadRibMesh). On a cache hit without a companion ".qvm" beside the file, the mesh first
// gets the file's version-3 material records back (RefreshMeshMaterials).
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> ReadBinaryMesh(std::string_view path,
                                                                      const MeshReadContext& context);

// `ReadBinaryMeshZ3d`: a ".z3d" file; a wrong header gives null. Versions 3 and lower hold no
// buffers this reader reads: such a file gives a mesh without buffers.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> ReadBinaryMeshZ3d(std::string_view path,
                                                                         const MeshReadContext& context);

// `ReadBinaryMeshWithTextures`: a ".c2d" file, whatever its version read as versions 0 and 1,
// every buffer made of 44-byte vertices with the texture coordinates in both pairs, material
// type 3 with the picture beside the file (base name + ".bmp", else ".jpg") as second texture.
// Taken from the cache but never added to it.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> ReadBinaryMeshWithTextures(std::string_view path,
                                                                                  const MeshReadContext& context);

// `RefreshMeshMaterials`: puts the material records of a version-3 ".c3d" file back on the
// buffers of a mesh read from it; pictures named by the records and present beside the file
// replace what the look-up found. Any other file changes nothing.
void RefreshMeshMaterials(std::string_view path, irr::scene::IMesh& mesh, const MaterialTextServices& services);

// `WidenIndices`: the 16-bit indices as 32-bit values.
[[nodiscard]] std::vector<irr::u32> WidenIndices(std::span<const irr::u16> indices);

// `WriteBinaryMesh`: the node's mesh (frame 0) as a ".c3d" of version 11 with one layout-E record
// per buffer from the node's materials, then the companion ".qvm" with the node's material text
// (pictures copied beside it). Both are written whole, and a link at either name is refused,
// not written through. False only when the mesh file cannot be written (then neither is); a
// companion that cannot be written shows "无法写材料文件。" and still gives true.
[[nodiscard]] bool WriteBinaryMesh(std::string_view path, irr::scene::ISceneNode* node);
// `WriteBinaryMeshZ3d`: the same as a ".z3d".
[[nodiscard]] bool WriteBinaryMeshZ3d(std::string_view path, irr::scene::ISceneNode* node);
// `WriteBinaryMeshBasic`: as WriteBinaryMesh without the records (so a reader keeps the record
// defaults) and with the basic material texts in the companion.
[[nodiscard]] bool WriteBinaryMeshBasic(std::string_view path, irr::scene::ISceneNode* node);

// `TranslateMesh`: moves every vertex of the node's mesh (frame 0) by (x, y, z) and recomputes
// the boxes. The mesh is changed in place: every node sharing it sees the move.
void TranslateMesh(irr::scene::ISceneNode* node, float x, float y, float z);

}  // namespace lib3d
