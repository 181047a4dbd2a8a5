// Colours: the host speaks RRGGBB, the records keep Windows values (red in the low byte, BBGGRR).
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace planmovie {

[[nodiscard]] constexpr std::uint32_t SwapRedBlue(std::uint32_t colour)
{
    return ((colour & 0xff) << 16) | (colour & 0xff00) | ((colour >> 16) & 0xff);
}
[[nodiscard]] constexpr std::uint32_t RgbFromWindows(std::uint32_t windows) { return SwapRedBlue(windows); }
[[nodiscard]] constexpr std::uint32_t WindowsFromRgb(std::uint32_t rgb) { return SwapRedBlue(rgb); }

// A host colour: "0x" and hexadecimal digits, or a decimal number, RRGGBB; nothing when it is
// neither or beyond 0xffffff.
[[nodiscard]] inline std::optional<std::uint32_t> ParseHostColour(std::string_view value)
{
    int base = 10;
    if (value.starts_with("0x") || value.starts_with("0X")) {
        value.remove_prefix(2);
        base = 16;
    }
    std::uint32_t colour = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), colour, base);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || colour > 0xffffff)
        return std::nullopt;
    return colour;
}

}  // namespace planmovie
