// `TextInputDialog`: a one-line text asked of the user in a small modal dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

// The entered text on OK, nothing on Cancel. The dialog's line edit is named "InputEdit".
[[nodiscard]] std::optional<std::string> TextInputDialog(std::string_view defaultText, std::string_view caption);

}  // namespace lib3d
