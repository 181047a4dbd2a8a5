// Trim lines made from profile files (a section outline with a `qvshapes` element): crown and
// skirting lines and edge trims as sweeps, column wraps as vertical bars, shelf edges as
// horizontal bars, each alone or in a group of its own ready to be placed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lib3d {

class CCabinetPart;
class CGuiGroup;

// The profile's product id (`pid`); "" when the file does not load (the user is told
// "文件加载失败:" and the path) or has no `qvshapes` ("没找到qvshapes").
[[nodiscard]] std::string ReadProfileProductId(std::string_view path);

// A new trim part from the profile, of the kind its position type selects: -1 edge trim,
// 0 crown line, 1 skirting (sweeps), 2 column wrap (vertical bar), 3 shelf edge (horizontal
// bar). A non-empty `posTypeText` gives the type by its leading integer and then names the
// part, while a sweep's `PosType` stays the file's. None after the load messages above, with
// "没找到PosType" when neither the text nor the file gives a type, and silently for another type.
[[nodiscard]] std::unique_ptr<CCabinetPart> LoadTrimProfile(std::string_view path, std::string_view posTypeText);

// The trim part in a new group named after the file, with the variables W, H and D (宽度, 高度,
// 深度) and the kind, name and formulas that place it; `pathType` is a sweep's path type.
// None exactly when LoadTrimProfile gives none.
[[nodiscard]] std::unique_ptr<CGuiGroup> CreateTrimGroup(std::string_view path, int pathType,
                                                         std::string_view posTypeText);

}  // namespace lib3d
