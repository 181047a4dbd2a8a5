// Number texts use the C formats; numbers read for geometry are finite and clamped; both roundings
// take halves towards positive infinity.
#include "lib3d/records/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace lib3d {
namespace {

TEST(NumberTextTest, RoundingTakesHalvesUpwards)
{
    const struct {
        double value;
        int rounded;
    } cases[] = {
        {2.5, 3}, {-2.5, -2}, {-2.6, -3}, {2.4999, 2}, {-0.5, 0}, {0.0, 0}, {7.0, 7}, {-7.0, -7},
        {1e12, std::numeric_limits<int>::max()}, {-1e12, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfUp(c.value), c.rounded);
        // The table also holds after narrowing to float: 2.4999f is still below 2.5, and 1e12f is
        // still far outside the int range.
        EXPECT_EQ(RoundFloatToInt(static_cast<float>(c.value)), c.rounded);
    }
}

TEST(NumberTextTest, TextsUseTheCFormats)
{
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(NumberToText(0.5), "0.5");
    EXPECT_EQ(NumberToText(1e20), "1e+20");
    // Six significant digits are kept, so larger numbers lose their tail; this text cannot be read
    // back as 123456789.
    EXPECT_EQ(NumberToText(123456789.0), "1.23457e+08");
    EXPECT_EQ(FormatFixed(3.14159, 2), "3.14");
    EXPECT_EQ(FormatFixed(2.0, 0), "2");
}

TEST(NumberTextTest, RecordNumbersAreFiniteAndWithinReach)
{
    // Finite numbers beyond the limit are clamped with their sign, as "-1e300" is. "1e400"
    // overflows a double to infinity and therefore gives 0, like "inf", not the limit.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"-3e2", -300.0}, {"", 0.0}, {"abc", 0.0}, {"1e7", kMaxRecordNumber},
        {"nan", 0.0}, {"-nan", 0.0}, {"inf", 0.0}, {"-infinity", 0.0}, {"1e400", 0.0},
        {"5e10", kMaxRecordNumber}, {"-1e300", -kMaxRecordNumber}, {"0x10", 16.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRecordNumber(c.text), c.value);
    }
}

TEST(NumberTextTest, SwapRedBlueExchangesTheOuterColourBytes)
{
    // Bytes 22 and 44 change places while 11 and 33 stay. A second swap restores the input, so one
    // function converts in both directions.
    EXPECT_EQ(SwapRedBlue(0x11223344u), 0x11443322u);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0xAABBCCDDu)), 0xAABBCCDDu);
}

}  // namespace
}  // namespace lib3d
