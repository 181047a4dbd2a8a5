// Numbers as text (C locale, whatever the process locale says) and the library's rounding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lib3d {

[[nodiscard]] std::string IntToText(int value);                 // "%d"
[[nodiscard]] std::string NumberToText(double value);           // "%g"
[[nodiscard]] std::string FormatFixed(double value, int decimals);  // "%.nf"

// The largest magnitude of a number read for geometry: ten kilometres in millimetres is far
// beyond any plan, and every size, count and cast derived from it stays in range.
inline constexpr double kMaxRecordNumber = 1.0e7;

// A number of a record, a plan point list, a mesh text or a shape file, read for geometry: the
// C atof rules, but not-a-number and the infinities read as 0 and larger magnitudes are clamped
// to kMaxRecordNumber.
[[nodiscard]] double ParseRecordNumber(std::string_view text);
// A number computed for geometry held to what ParseRecordNumber would read: not-a-number and the
// infinities give 0, larger magnitudes kMaxRecordNumber.
[[nodiscard]] double ClampRecordNumber(double value);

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
