// The product record of a picture or drawing block that brings no product of its own: the
// block's title stands for the product, so that the walk and the host still know what it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// "PartsName=<title>&PSTypeName=<title>", the title encoded as free text (EncodeFreeText) so
// that a "," "&" or "=" in it splits no pair once the record is packed into an "info".
[[nodiscard]] std::string BlockTitleRecord(std::string_view title);

// The decoded title when the record is exactly what BlockTitleRecord writes (two pairs, the
// same text); nothing for any other record, whose values are the catalogue's own and stay as
// typed ("九折%2C沙发" is a name, not an encoding).
[[nodiscard]] std::optional<std::string> FindBlockTitle(std::string_view record);

}  // namespace protocol
