// What a web page may start: the data text split into the program part and its parameters, and
// the only parameters the design program takes from a page (a design to download, what to do
// with it and the customer), each checked as a whole argv word.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// A data text longer than this starts nothing.
inline constexpr std::size_t MaxLaunchData = 2048;
inline constexpr std::size_t MaxCustomerId = 64;

struct LaunchParts {
    std::string program;
    std::string parameters;
};

// Whether the text holds a code point that shows or splits as something else where it lands: a
// control (C0 or C1; the blanks the data text is trimmed at excepted: tab, line ends, vertical
// tab, form feed), a bidirectional control (U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069), the fullwidth solidus, full stop or reverse solidus, or the ideographic space.
// Bytes that are no UTF-8 are left to the other checks.
[[nodiscard]] bool HasDeceptiveCodePoint(std::string_view text);

// The data text trimmed of white space at both ends; the program part is the text before its
// first blank, when that blank is not its first character, and the parameters are the rest
// trimmed at their end only (further blanks behind the first stay at their start). Without
// such a blank the whole text is the program part.
[[nodiscard]] LaunchParts SplitLaunchData(std::string_view data);

// "rolvenk3d" in any case, ".exe" allowed; nothing else (no folder, no other program).
[[nodiscard]] bool IsMainProgramName(std::string_view program);

// The service hosts of a webconfig.ini text, as lower-case "host[:port]" without scheme or path;
// empty hosts (services that are off) are left out.
[[nodiscard]] std::vector<std::string> ConfiguredHosts(std::string_view webConfigText);

// An http or https address on one of `hosts` whose path is one or more safe names ("." and
// "..", escapes and the code points of HasDeceptiveCodePoint excepted), the last of them the
// file to download.
[[nodiscard]] bool IsDesignUrl(std::string_view url, const std::vector<std::string>& hosts);

// The parameters as separate argv words (split at blanks and tabs), each "url=", "action=" or
// "customerId=" with a valid value; the first word may join "url=" and "action=" with "&" and
// end with "&" (so the customer id of the next word is read as a pair of its own). nullopt when
// any word is something else.
[[nodiscard]] std::optional<std::vector<std::string>> LaunchArguments(std::string_view parameters,
                                                                      const std::vector<std::string>& hosts);

}  // namespace launcher
