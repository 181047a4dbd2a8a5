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

// A colour as a number: "0x" and hexadecimal digits, or a decimal; nothing when it is neither or
// lies outside [least, most].
[[nodiscard]] inline std::optional<std::int64_t> ParseColourNumber(std::string_view text, std::int64_t least,
                                                                   std::int64_t most)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    // Where no colour is negative, a sign is no colour ("-0" included).
    if (text.empty() || (least >= 0 && text.front() == '-'))
        return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    if (error != std::errc() || end != text.data() + text.size() || number < least || number > most)
        return std::nullopt;
    return number;
}

// A host colour, RRGGBB: nothing beyond 0xffffff.
[[nodiscard]] inline std::optional<std::uint32_t> ParseHostColour(std::string_view value)
{
    const auto colour = ParseColourNumber(value, 0, 0xffffff);
    if (!colour)
        return std::nullopt;
    return static_cast<std::uint32_t>(*colour);
}

}  // namespace planmovie
