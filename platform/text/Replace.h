// Replacing in texts, the one helper every program and the 3D library call: texts are matched
// byte by byte, so a UTF-8 or GBK text is replaced whole characters at a time.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// The text with every occurrence of `from` replaced by `to`, left to right and without overlaps;
// a replacement is not searched again, so one that holds what it replaces cannot loop. An empty
// `from` replaces nothing.
[[nodiscard]] std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace platform::text
