// Colours: the host speaks RRGGBB, the records keep Windows values (red in the low byte, BBGGRR).
#pragma once

#include <cstdint>

namespace planmovie {

[[nodiscard]] constexpr std::uint32_t SwapRedBlue(std::uint32_t colour)
{
    return ((colour & 0xff) << 16) | (colour & 0xff00) | ((colour >> 16) & 0xff);
}
[[nodiscard]] constexpr std::uint32_t RgbFromWindows(std::uint32_t windows) { return SwapRedBlue(windows); }
[[nodiscard]] constexpr std::uint32_t WindowsFromRgb(std::uint32_t rgb) { return SwapRedBlue(rgb); }

}  // namespace planmovie
