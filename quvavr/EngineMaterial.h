// Mapping between the system's material record and Irrlicht's material, done when drawing.
#pragma once

#include "quvavr/SMaterial.h"

#include <EMaterialTypes.h>
#include <SMaterial.h>
#include <matrix4.h>

namespace quvavr {

// The engine type that draws a system type: the same value up to 13, the engine's 15 and 16
// for 14 and 15, and the nearest built-in type for the custom ones. Any other value draws solid.
[[nodiscard]] irr::video::E_MATERIAL_TYPE ToEngineMaterialType(std::int32_t type);

// The system type of an engine type (for materials that come with a loaded mesh).
[[nodiscard]] E_MATERIAL_TYPE FromEngineMaterialType(irr::video::E_MATERIAL_TYPE type);

// The texture matrix of the first texture layer: coordinates are scaled (the repeats along the
// face's axes), turned by the rotation (degrees, about the texture origin) and then moved by the
// offset.
[[nodiscard]] irr::core::matrix4 BuildTextureMatrix(const SMaterial& material);

// The engine material that draws a record. `mirrored` is set for a node drawn mirrored in x,
// whose triangles then wind the other way: the culled side is exchanged. Material colours
// count as they are (no vertex colour takes their place while lighting is on), and normals are
// lit at unit length whatever the node's scale.
[[nodiscard]] irr::video::SMaterial ToEngineMaterial(const SMaterial& material, bool mirrored = false);

// The record of an engine material, for the materials a mesh loader made: colours, shininess,
// textures, type and flags are taken over, everything else has the record's defaults.
[[nodiscard]] SMaterial FromEngineMaterial(const irr::video::SMaterial& material);

}  // namespace quvavr
