// Base64 of byte strings (RFC 4648 alphabet, "=" padding, no line breaks) and a lenient decoder.
#pragma once

#include <string>
#include <string_view>

namespace lib3d {

// The Base64 alphabet, in the order of the six-bit values.
inline constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[nodiscard]] std::string Base64Encode(std::string_view bytes);

// Never fails: characters outside the alphabet are skipped (blanks, line ends, bytes from 0x80,
// and "=" in the first two places of a group); a "=" as third or fourth character of a group
// ends the decoding; a group cut short keeps the bytes it completed.
[[nodiscard]] std::string Base64Decode(std::string_view text);

}  // namespace lib3d
