// The derived paths that the mesh readers and model loaders share. Paths are the
// system's path texts.
#pragma once

#include <string>
#include <string_view>

namespace lib3d {

// The companion material file of a model or mesh file: its folder + "\" + its base name + ".qvm".
[[nodiscard]] std::string CompanionMaterialPath(std::string_view path);

// The folder of `path` + "\" + the file-name part of `name`: where a picture that a mesh file
// names is looked for beside the mesh.
[[nodiscard]] std::string BesideFile(std::string_view path, std::string_view name);

}  // namespace lib3d
