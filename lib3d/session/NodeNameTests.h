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

// `IsLampOrDecorationNode`: one of "筒灯", "吊灯", "吸顶灯", "壁灯", "装饰画", "挂画", "小饰品"
// occurs in the three texts, or "饰品" or "灯具" in the product class (Info "PMTypeName").
[[nodiscard]] bool IsLampOrDecorationNode(const irr::scene::ISceneNode& node);

}  // namespace lib3d
