// One byte written as "%XX" and read back: the escape that the plan's free texts and the nested
// records share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

void AppendPercentByte(std::string& out, char byte);

// The byte of a "%XX" escape that starts at `pos` of `text`; nothing when none starts there.
[[nodiscard]] std::optional<char> PercentByteAt(std::string_view text, std::size_t pos);

}  // namespace protocol
