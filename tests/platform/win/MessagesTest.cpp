// Mouse positions survive packing into an lParam, negative ones included, and handle texts are
// plain decimal numbers.
#include "platform/win/Messages.h"
#include "platform/win/WindowHandle.h"

#include <gtest/gtest.h>

namespace platform::win {
namespace {

TEST(Messages, PositionsRoundTripThroughLParam)
{
    const struct { int x, y; } cases[] = {{0, 0}, {640, 480}, {-1, -1}, {-300, 200}, {32767, -32768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const LParam packed = MakeLParam(c.x, c.y);
        EXPECT_EQ(LParamX(packed), c.x);
        EXPECT_EQ(LParamY(packed), c.y);
    }
    // The Windows layout: x in the low word.
    EXPECT_EQ(MakeLParam(3, 2), 0x00020003);
}

TEST(Messages, WindowsMessageNumbers)
{
    EXPECT_EQ(WM_MOUSEMOVE, 0x0200u);
    EXPECT_EQ(WM_LBUTTONUP, 0x0202u);
    EXPECT_EQ(WM_COPYDATA, 74u);
    EXPECT_EQ(WM_CLOSE, 0x0010u);
}

TEST(WindowHandleText, FormatsAndParsesDecimal)
{
    EXPECT_EQ(FormatHandle(0), "0");
    EXPECT_EQ(FormatHandle(23068679), "23068679");
    EXPECT_EQ(FormatHandle(18446744073709551615ull), "18446744073709551615");

    const struct { const char* text; std::optional<WindowHandle> expected; } cases[] = {
        {"23068679", 23068679}, {" 42 ", 42}, {"0", 0},           {"", std::nullopt},
        {"12ab", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt}, {"0x10", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseHandle(c.text), c.expected);
    }
}

TEST(WindowHandleText, NoWidgetWithoutApplication)
{
    EXPECT_EQ(HandleOf(nullptr), 0u);
    EXPECT_EQ(FindWidget(1), nullptr);
}

}  // namespace
}  // namespace platform::win
