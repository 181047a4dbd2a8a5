// Copies of mesh buffers carried into another frame, for the operations that rebuild nodes
// from the buffers of others while every vertex keeps its place in the world.
#pragma once

#include "quvavr/IrrPtr.h"

#include <IMeshBuffer.h>
#include <matrix4.h>

namespace lib3d {

// `TransformedBufferCopy`: a new buffer of the same vertex layout (36-byte vertices for every
// layout but the two-coordinate one) with the positions transformed by the matrix, the normals
// by the inverse transpose of its turn-and-scale part and normalised, colours and texture
// coordinates copied, the indices in order and the box recomputed; the default material.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> TransformedBufferCopy(const irr::scene::IMeshBuffer& buffer,
                                                                          irr::core::matrix4 matrix);

}  // namespace lib3d
