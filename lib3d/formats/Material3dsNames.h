// The material names of a ".3ds" file, in the order of the mesh buffers the engine's 3DS loader
// makes of it: one buffer per material that some face uses, in the order the materials are
// declared. The engine keeps no material names, and the material panel lists a model's
// sub-objects by them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// The names (UTF-8; GBK names converted, other bytes kept) of the materials that faces use, in
// declaration order; empty for bytes that are no 3DS file or a chunk that runs past the end.
[[nodiscard]] std::vector<std::string> Read3dsMaterialNames(std::string_view bytes);

}  // namespace lib3d
