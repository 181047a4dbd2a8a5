// `RibMeshText`: the older, text form of ".c3d" files: a "#smaterial" line before the
// "PointsPolygons" line of each mesh buffer, in the manner of RenderMan's primitive. Paths are
// the system's path texts.
#pragma once

#include "lib3d/formats/MeshCache.h"
#include "quvavr/IrrPtr.h"
#include "quvavr/SMaterial.h"

#include <IAnimatedMesh.h>
#include <IMeshBuffer.h>
#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// `ReadRibMesh`: the mesh of the text file, one buffer per usable polygon line, each with the
// material of the last material line before it (the engine default before the first); kept in
// the cache under the path as given, and a cached mesh is given at once. A file that cannot be
// opened shows "网格文件" + DisplayPath(path) + "无法读取！", one too large for memory "内存不够!" (caption
// "软件提示"); either, or a file without a usable polygon line, gives null. Lines may end in
// CR LF.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> ReadRibMesh(std::string_view path,
                                                                   const MeshReadContext& context);

// `ParsePointsPolygonsLine`: a buffer of 36-byte vertices (colour white, normals and texture
// coordinates repeating the last ones where their lists run short) with 32-bit indices, each
// index kept in its low 16 bits; null when a list or mark is missing or an index points past
// the vertices.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> ParsePointsPolygonsLine(std::string_view line);

// `MaterialFromRibText`: the material of a "#smaterial" value; its picture is looked for beside
// the mesh (by its file name, then as a ".jpg" of its base name) and loaded with `driver` (none
// without one). A ".tga" picture gives type 13 without lighting.
[[nodiscard]] quvavr::SMaterial MaterialFromRibText(std::string_view meshPath, std::string_view value,
                                                    irr::video::IVideoDriver* driver);

// `WriteRibMesh`: the node's mesh as mesh text, each slot's material line first (its picture is
// copied beside the file). With `placeOnFloor` the vertices take the node's rotation and scale and
// are moved so that the node's box stands centred on the origin with its bottom at y = 0. A file
// that cannot be created shows "无法写c3d文件。" and writes nothing.
void WriteRibMesh(std::string_view path, irr::scene::ISceneNode* node, bool placeOnFloor);

}  // namespace lib3d
