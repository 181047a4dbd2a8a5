// `MeshRecordText`: one mesh buffer as a one-line text ("vertex=...$normal=...$uv=...$face=...")
// that the scene texts carry inside their "&"-joined records.
#pragma once

#include "lib3d/scene/SceneDocument.h"

#include <ISceneNode.h>
#include <irrTypes.h>

#include <string>

namespace lib3d {

// `BuildMeshRecordText`: buffer `buffer` of the node's mesh (frame 0) with positions, normals and
// first texture coordinates as stored. For buffer 0 of a wall with a wall geometry record in the
// document (else of a node with a surface geometry record there) the counts and indices are the
// record's, so faces added to the buffer later are left out; a record that no longer fits the
// buffer (more vertices than it has, an index past them) is not used. A buffer whose vertices are of another type
// gives "face=" and its indices only; a buffer the node lacks gives "".
[[nodiscard]] std::string BuildMeshRecordText(const SceneDocument& document, irr::scene::ISceneNode* node,
                                              irr::u32 buffer);

// `BuildMeshRecordTextMapped`: the buffer's own counts and indices, its texture coordinates passed
// through the transform of material `buffer` (turn, then scale times the node's repeat for a
// slot laid at its picture size, then offset).
[[nodiscard]] std::string BuildMeshRecordTextMapped(irr::scene::ISceneNode* node, irr::u32 buffer);

// `BuildMeshRecordTextWorld`: the buffer's own counts and indices, positions in world space (the
// node's absolute transformation), normals turned and scaled by it but not normalised.
[[nodiscard]] std::string BuildMeshRecordTextWorld(irr::scene::ISceneNode* node, irr::u32 buffer);

}  // namespace lib3d
