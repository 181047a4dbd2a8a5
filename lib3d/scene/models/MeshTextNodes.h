// Meshes stored as text in saved scene records (`MeshRecordText`) and the nodes made of them.
// The text: mesh buffers joined by "|"; each a record whose pairs are joined by "$" or "&":
// "vertex" (items "x,y,z" joined by ";"), "normal" (the same form), "uv" (items "u,v") and
// "face" (vertex indices joined by ",", three per triangle).
#pragma once

#include "lib3d/scene/SceneBuild.h"
#include "quvavr/IrrPtr.h"

#include <IAnimatedMesh.h>

#include <string_view>

namespace lib3d {

// `BuildMeshFromRecordText`: one mesh of one buffer per item, grey vertices, the system's
// default material, in an animated mesh of one frame that the caller alone holds. Null for an
// empty text, and when any item lacks one of "vertex=", "normal=", "uv=", "face=", has lists of
// different lengths or a face index that names no vertex (an empty "face" is no triangle).
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildMeshFromRecordText(std::string_view text);

// `AddMeshTextNode`: a listed mesh node (engine id 1, kind 0, smooth texture filtering) of the
// text's mesh, named `name`, at the position, sized to (width, depth, height) = size.X, size.Y,
// size.Z and turned `rotation` degrees about y. False, nothing added, for an empty text, a
// width of 0 or a text that gives no mesh.
[[nodiscard]] bool AddMeshTextNode(SceneBuild& target, std::string_view text, std::string_view name,
                                   const irr::core::vector3df& position, const irr::core::vector3df& size,
                                   float rotation);

}  // namespace lib3d
