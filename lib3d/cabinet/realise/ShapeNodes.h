// Box and extrusion nodes: the mesh nodes of cabinet boards and profile bars. Each keeps the
// shape it was made from (quvavr::ShapeRecord), so that a refresh reshapes it in place and the
// node keeps its materials. Texture coordinates run in scene units along every face.
#pragma once

#include "quvavr/MeshNode.h"
#include "quvavr/NodeAttributes.h"

#include <ISceneManager.h>
#include <vector3d.h>

#include <functional>
#include <span>

namespace lib3d {

// A box of `size` (the part's width, depth and height, scene units) whose origin is the centre
// of its bottom face: x and depth centred on it, the height upwards.
[[nodiscard]] quvavr::MeshNode* AddBoxNode(irr::scene::ISceneManager& scene, const irr::core::vector3df& size,
                                           const irr::core::vector3df& position,
                                           const irr::core::vector3df& rotation);

// The outline (scene points in one plane) swept along `vector`, repeated `profileCount` times
// side by side along the part axis `countDirection` (1 x, 2 y, 3 z).
[[nodiscard]] quvavr::MeshNode* AddExtrusionNode(irr::scene::ISceneManager& scene,
                                                 std::span<const irr::core::vector3df> outline,
                                                 const irr::core::vector3df& vector,
                                                 const irr::core::vector3df& position,
                                                 const irr::core::vector3df& rotation, int profileCount,
                                                 int countDirection);

// The node's shape, or null for a node that is no box or extrusion.
[[nodiscard]] const quvavr::ShapeRecord* NodeShape(const irr::scene::ISceneNode* node);

// Each reshapes the node in place and answers false, nothing changed, for another node.
// The shape vector: a box's size, an extrusion's sweep.
bool SetShapeVector(irr::scene::ISceneNode* node, const irr::core::vector3df& vector);
bool SetShapeOutline(irr::scene::ISceneNode* node, std::span<const irr::core::vector3df> outline);
bool SetProfileCount(irr::scene::ISceneNode* node, int count);
bool SetProfileOffset(irr::scene::ISceneNode* node, float offset);
// Several changes to the shape at once, the mesh rebuilt once.
bool ReshapeNode(irr::scene::ISceneNode* node, const std::function<void(quvavr::ShapeRecord&)>& change);
// Starts fetching what a reshape reads of the node's mesh into the cache, so that a pass over
// many nodes overlaps their cache misses.
void FetchShapeMesh(const irr::scene::ISceneNode* node);
// 0 for a node that is no extrusion.
[[nodiscard]] int GetProfileCount(const irr::scene::ISceneNode* node);

}  // namespace lib3d
