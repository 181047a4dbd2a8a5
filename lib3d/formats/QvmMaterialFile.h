// `QvmMaterialFile`: the ".qvm" file that holds a node's material text, beside a model or mesh
// file, in a scene's side folder or in "\tempmat\".
#pragma once

#include "lib3d/scene/NodeMaterialText.h"

#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// `WriteMaterialFile`: writes the node's full material text (pictures copied into the folder of
// the node's name) as the whole file at `path`, in GBK, without a line end; an older file is
// replaced, a link at `path` is not (it is refused, not written through). When the file cannot
// be written, shows "无法写qvm文件。" and returns false; nothing is written or copied when the
// file's folder does not exist.
[[nodiscard]] bool WriteMaterialFile(irr::scene::ISceneNode* node, std::string_view path);

// `LoadMaterialFile`: puts the first line of the file at `path` (at most 63,999 bytes) on the
// node with LoadMeshTextures. A missing or unreadable file, or an empty line, applies nothing.
void LoadMaterialFile(irr::scene::ISceneNode* node, std::string_view path, const MaterialTextServices& services);

}  // namespace lib3d
