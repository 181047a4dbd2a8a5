// Colour numbers from the host and from the 3D side's material records: one scan, two ranges;
// a text that is not wholly a number in range gives nothing.
#include "planmovie/model/Colour.h"

#include <gtest/gtest.h>

#include <limits>

namespace planmovie {
namespace {

TEST(ColourTest, HostColoursAreRrggbbWrittenInHexadecimalOrDecimal)
{
    const struct {
        const char* text;
        std::optional<std::uint32_t> colour;
    } cases[] = {
        {"0xff8000", 0xff8000},  {"0XFF8000", 0xff8000}, {"16777215", 0xffffff}, {"0", 0},
        {"0x1000000", std::nullopt}, {"16777216", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"-1", std::nullopt},    {"-0", std::nullopt},   {"0x-0", std::nullopt},  {"", std::nullopt},
        {"0x", std::nullopt},    {"12a", std::nullopt},  {" 12", std::nullopt},   {"+12", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseHostColour(c.text), c.colour);
    }
}

TEST(ColourTest, AnUnboundedScanTakesSignedNumbers)
{
    constexpr auto least = std::numeric_limits<std::int64_t>::min();
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(ParseColourNumber("-14630848", least, most), -14630848);
    EXPECT_EQ(ParseColourNumber("0xff20c040", least, most), 0xff20c040);
    EXPECT_EQ(ParseColourNumber("0x8000000000000000", least, most), std::nullopt);
}

}  // namespace
}  // namespace planmovie
