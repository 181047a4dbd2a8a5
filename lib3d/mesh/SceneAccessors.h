// Small services of the scene commands: the transparency test of a material slot, the sum of
// the nodes' VemoNum counts, the rotation angles of two combined transformations, and a node's
// turn baked into its mesh.
#pragma once

#include "quvavr/SMaterial.h"

#include <ISceneNode.h>
#include <matrix4.h>
#include <vector3d.h>

#include <span>

namespace lib3d {

// The slot's type is one of the transparent material types.
[[nodiscard]] bool IsTransparentMaterialType(const quvavr::SMaterial& material);

// Sum of the integer values (C atoi rule) of the nodes' "VemoNum" texts; nodes without one
// count nothing.
[[nodiscard]] int TotalVemoNum(std::span<irr::scene::ISceneNode* const> nodeList);

// Angles in degrees (each in [0, 360)) of a rotation matrix, read as x, y, z turns from its
// elements as they stand (a scale in the matrix is not divided out).
[[nodiscard]] irr::core::vector3df RotationDegrees(const irr::core::matrix4& matrix);

// The angles of a node turned by B inside A, from the two transformations (translations
// ignored) and a vector v: those of the product A * B plus v turned by it; but when B turns
// about z and A stands turned close to 90 or 270 degrees about y, the sum of the angles of A
// and of B plus (v.y, 0, 0).
[[nodiscard]] irr::core::vector3df CombinedRotationDegrees(const irr::core::matrix4& a, const irr::core::matrix4& b,
                                                           const irr::core::vector3df& v);

// `BakeNodeRotationIntoMesh`: every vertex position and normal of the node's mesh (frame 0)
// turned by the node's rotation; boxes recomputed. The node keeps its rotation. Nothing for a
// node without a mesh; buffers of other vertex types stay.
void BakeNodeRotationIntoMesh(irr::scene::ISceneNode* node);

}  // namespace lib3d
