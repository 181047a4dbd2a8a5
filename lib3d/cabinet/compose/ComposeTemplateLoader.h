// Loading composition templates: a whole wardrobe (`ComposeGroup`) into a composition, and a
// module (`ManyGroup`) into loose cabinets. Failures show the message the user is owed
// ("文件加载失败:" and the path, "没找到ComposeGroup", caption "提示") and leave the target as it was.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace lib3d {

class CComposeGroup;
class CGuiGroup;

// Fills the composition with the file's attributes, variables, spaces, material and cabinets,
// each evaluated; cabinets it already had are destroyed. Items of an unknown type, type 1
// items whose file does not load and type 2 items without a nested cabinet are skipped.
// Nothing enters the scene.
[[nodiscard]] bool LoadComposeGroup(std::string_view path, CComposeGroup& group);

// The module's cabinets, evaluated against its variables and without parent (the list is
// emptied first), and its left offset. Positions stay in the module's frame.
[[nodiscard]] bool LoadManyGroup(std::string_view path, std::vector<std::unique_ptr<CGuiGroup>>& cabinets,
                                 double& left);

}  // namespace lib3d
