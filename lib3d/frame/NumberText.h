// Numbers as text (C locale, whatever the process locale says) and the library's rounding.
#pragma once

#include <cstdint>
#include <string>

namespace lib3d {

[[nodiscard]] std::string IntToText(int value);                 // "%d"
[[nodiscard]] std::string NumberToText(double value);           // "%g"
[[nodiscard]] std::string FormatFixed(double value, int decimals);  // "%.nf"

// Both round halves towards positive infinity: 2.5 gives 3, -2.5 gives -2. Values beyond the
// int range give the nearest int; NaN gives 0.
[[nodiscard]] int RoundFloatToInt(float value);
[[nodiscard]] int RoundHalfUp(double value);

// 0xAARRGGBB <-> 0xAABBGGRR: the lowest and third-lowest bytes exchanged.
[[nodiscard]] constexpr std::uint32_t SwapRedBlue(std::uint32_t colour)
{
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

}  // namespace lib3d
