// The links through which pages reach the launcher: "rolvenk3d:<command word>?data=<data>", the
// data percent-encoded, handed to the launcher by the desktop as its one argument.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

inline constexpr char LinkScheme[] = "rolvenk3d";

struct SchemeLink {
    std::string comm;
    std::string data;  // decoded; "" when the link has none
};

// The command word (the text between the scheme, with or without "//", and "?", one trailing
// "/" dropped) and the decoded `data` value ("+" is a blank; a broken escape stays as written).
// nullopt when the link is not of the launcher's scheme.
[[nodiscard]] std::optional<SchemeLink> ParseSchemeLink(std::string_view link);

}  // namespace launcher
