// UTF-8 checked byte by byte, before any converter sees it: what the conversions and the guess
// between GBK and UTF-8 both need to know of a text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform::text {

// Length of the well-formed UTF-8 sequence at `pos` (1 for ASCII), or 0 when it is not one:
// overlong forms, surrogates, values past U+10FFFF and a sequence cut off by the end are not.
// `codePoint`, when given, receives the character of a well-formed sequence.
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view s, std::size_t pos, char32_t* codePoint = nullptr);

// How many ASCII bytes the text starts with.
[[nodiscard]] std::size_t AsciiPrefixLength(std::string_view s);

// The offset of the first byte that starts no well-formed UTF-8 sequence; none for UTF-8.
[[nodiscard]] std::optional<std::size_t> FindInvalidUtf8(std::string_view s);

}  // namespace platform::text
