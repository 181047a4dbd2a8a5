// The binary scene file writer: the current scene, or a chosen part of it, saved as a ".cvr"
// virtual display scene or as the ".3dc" export variant, with its textures copied into the side
// folder beside the file (the file's path without its extension).
#pragma once

#include "lib3d/scene/SceneWrite.h"
#include <IMesh.h>
#include <ISceneNode.h>
#include <S3DVertex.h>
#include <matrix4.h>

#include <span>
#include <string_view>

namespace lib3d {

// `WriteSceneFile`: ".3dc" (any case) selects the export variant, any other path a ".cvr".
// `selection` chooses the nodes: "1" the multi-selection, else the selected node, else as "";
// "2" the nodes in view; any other text every node that is not hidden. A file that cannot be
// written or a side folder that cannot be made is told to the user ("软件提示") and gives false.
[[nodiscard]] bool WriteSceneFile(const SceneWrite& scene, std::string_view path, std::string_view selection);

// `GetNodePolyCount`: the triangles of the node's mesh; 0 for a node without one.
[[nodiscard]] int GetNodePolyCount(irr::scene::ISceneNode* node);
// `GetNodeVertexCount`: the vertices of all buffers of the node's mesh; 0 without one.
[[nodiscard]] int GetNodeVertexCount(irr::scene::ISceneNode* node);

// `FindNodeIndexByMesh`: the first node showing `mesh` whose flip flag is `flip`, or -1.
[[nodiscard]] int FindNodeIndexByMesh(std::span<irr::scene::ISceneNode* const> nodes, const irr::scene::IMesh* mesh,
                                      int flip);

// `GetSimplifiedStructureMesh`: what the export variant writes for a heavy room piece: a copy
// trimmed to the vertices and indices of its wall or surface record, a single quad for a face
// of 6400 triangles or more (one per kind, shared), or its own mesh. Made meshes are kept in
// the document's mesh cache and found there again. Null for a heavy piece that is none of
// "墙面", "地面" and "顶面", and for a node without a mesh buffer.
[[nodiscard]] irr::scene::IMesh* GetSimplifiedStructureMesh(const SceneWrite& scene,
                                                            irr::scene::ISceneNode& node);

// The vertex helpers of the mirrored and world-space meshes. Each copies min(source, target)
// elements. Mirroring negates x of the position and of the normal.
void MirrorVerticesX(std::span<const irr::video::S3DVertex> source, std::span<irr::video::S3DVertex> target);
void MirrorVertices2TCoordsX(std::span<const irr::video::S3DVertex2TCoords> source,
                             std::span<irr::video::S3DVertex2TCoords> target);
// `ReverseTriangleWinding`: each whole triangle (a, b, c) becomes (a, c, b).
void ReverseTriangleWinding(std::span<const irr::u32> source, std::span<irr::u32> target);
// `TransformVertices`: positions by the whole matrix, normals by its rotation and scale only.
void TransformVertices(std::span<const irr::video::S3DVertex> source, std::span<irr::video::S3DVertex> target,
                       const irr::core::matrix4& matrix);

}  // namespace lib3d
