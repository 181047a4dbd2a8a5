// What a scene node shows, told from three of its texts: the title of its model file, and the
// type name and product name of its Info text.
#pragma once

#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// `NodeNameContains`: the word occurs in the node's title (the base name of its name), its type
// name (Info "PSTypeName", replaced by a non-empty "PSTypeMemo", then by a non-empty
// "ModelType") or its product name (Info "PartsName"). An empty word matches every node.
[[nodiscard]] bool NodeNameContains(const irr::scene::ISceneNode& node, std::string_view word);

// `NodeNameEndsWith`: one of the same three texts ends with the word (byte for byte).
[[nodiscard]] bool NodeNameEndsWith(const irr::scene::ISceneNode& node, std::string_view word);

// `IsDoorNode`: a node whose texts end with "门".
[[nodiscard]] bool IsDoorNode(const irr::scene::ISceneNode& node);

}  // namespace lib3d
