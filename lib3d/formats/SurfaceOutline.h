// The outline of one surface (a material slot of a node) for the material-laying editor: a flat
// polygon in mm in the surface's own axes with its openings, its size, the texture on it and
// the editor's earlier design for it.
#pragma once

#include "lib3d/formats/SurfaceOutlineXml.h"

#include <irrlicht.h>

#include <string>

namespace lib3d {

struct SceneDocument;

// The box of mesh buffer `index` of the node's mesh in mm as (x, scene z, scene y): extents
// times the node's scale times 100; zero for a node without that buffer.
[[nodiscard]] irr::core::vector3df GetMeshBufferSize(irr::scene::ISceneNode& node, int index);

// The record of slot `index` of `node`: a wall by its record (rectangle from its top edge down,
// openings as holes), a built floor or ceiling by its plan outline, a solid polyline by its
// outline and holes, a ring ceiling by its band (its own polyline the hole), each moved to start
// at (0, 0); anything else by its bounding rectangle. `nodeId` is the handle the editor hands back.
[[nodiscard]] SurfaceOutlineRecord BuildSurfaceOutlineRecord(const SceneDocument& document,
                                                             irr::scene::ISceneNode& node, int nodeId, int index);

// BuildSurfaceOutlineRecord written to `path`; false when it cannot be written. A slot without
// a texture gets its colour as the map, a slot whose texture is tinted by a colour other than
// white gets the texture so tinted: a picture written beside the outline file, which the editor
// lays on as it does on a texture.
[[nodiscard]] bool BuildSurfaceOutline(const SceneDocument& document, irr::scene::ISceneNode& node, int nodeId,
                                       int index, const std::string& path);

}  // namespace lib3d
