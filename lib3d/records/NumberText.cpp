// Number-to-text and rounding helpers over the C-locale formatting of platform/text.
#include "lib3d/records/NumberText.h"

#include "platform/text/Numbers.h"

#include <cmath>
#include <limits>

namespace lib3d {
namespace {

int ClampToInt(double value)
{
    // NaN fails both comparisons below and would reach the cast, whose behaviour is then
    // undefined.
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (value <= lowest)
        return std::numeric_limits<int>::min();
    if (value >= highest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace

double ParseRecordNumber(std::string_view text)
{
    return ClampRecordNumber(platform::text::ParseDouble(text));
}

double ClampRecordNumber(double value)
{
    // Must precede the clamp: fmin and fmax ignore NaN, so it would come out as kMaxRecordNumber.
    if (!std::isfinite(value))
        return 0.0;
    return std::fmax(-kMaxRecordNumber, std::fmin(value, kMaxRecordNumber));
}

std::string IntToText(int value)
{
    return platform::text::FormatInt(value);
}

std::string NumberToText(double value)
{
    return platform::text::FormatG(value);
}

std::string FormatFixed(double value, int decimals)
{
    return platform::text::FormatFixed(value, decimals);
}

int RoundFloatToInt(float value)
{
    // Widening float to double is exact, so no rounding happens before RoundHalfUp.
    return RoundHalfUp(value);
}

int RoundHalfUp(double value)
{
    const double floor = std::floor(value);
    // For -2.6 the floor is -3 and the difference 0.4, giving -3. Adding 0.5 before flooring could
    // lift a value just below a half to the next integer.
    return ClampToInt(value - floor >= 0.5 ? floor + 1.0 : floor);
}

}  // namespace lib3d
