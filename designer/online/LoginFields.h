// Login fields as the services take them: GBK bytes, which the service compares with its own.
#pragma once

#include <string>
#include <string_view>

namespace designer::online {

// What tells the user that a login field cannot be sent because a character lies outside GBK,
// or "" when every character can be sent. A password's character is named by its place only,
// never shown.
[[nodiscard]] std::string LoginFieldRefusal(std::string_view utf8, std::string_view fieldName, bool secret);

// The field's GBK bytes; a character outside GBK (refused above) would become "?".
[[nodiscard]] std::string LoginFieldGbk(std::string_view utf8);

}  // namespace designer::online
