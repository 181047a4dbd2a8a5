// The key state kept from forwarded events: Shift and Ctrl count as the side their X11 key code
// named, and "pressed since the last query" is reported once.
#include "quvavr/KeyState.h"

#include <Keycodes.h>
#include <gtest/gtest.h>

namespace quvavr {
namespace {

irr::SEvent KeyEvent(irr::EKEY_CODE key, bool down)
{
    irr::SEvent event{};
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    event.KeyInput.PressedDown = down;
    return event;
}

TEST(KeyStateTest, ModifiersTakeTheSideOfTheirX11Code)
{
    struct Case {
        std::uint32_t x11;
        irr::EKEY_CODE key;
        int side;
        int otherSide;
    };
    for (const Case& c : {Case{50, irr::KEY_SHIFT, VK_LSHIFT, VK_RSHIFT}, Case{62, irr::KEY_SHIFT, VK_RSHIFT, VK_LSHIFT},
                          Case{37, irr::KEY_CONTROL, VK_LCONTROL, VK_RCONTROL},
                          Case{105, irr::KEY_CONTROL, VK_RCONTROL, VK_LCONTROL},
                          Case{64, irr::KEY_MENU, VK_LMENU, VK_RMENU}}) {
        SCOPED_TRACE(c.x11);
        KeyState state;
        state.FeedX11KeyCode(c.x11, true);
        state.Feed(KeyEvent(c.key, true));
        EXPECT_TRUE(state.IsDown(c.side));
        EXPECT_TRUE(state.IsDown(c.key));
        EXPECT_FALSE(state.IsDown(c.otherSide));
        state.Feed(KeyEvent(c.key, false));
        EXPECT_FALSE(state.IsDown(c.side));
    }
    KeyState plain;  // without a native code: the left key
    plain.Feed(KeyEvent(irr::KEY_SHIFT, true));
    EXPECT_TRUE(plain.IsDown(VK_LSHIFT));
}

TEST(KeyStateTest, PressedSinceLastQueryIsReportedOnce)
{
    KeyState state;
    EXPECT_EQ(state.GetAsyncKeyState(irr::KEY_KEY_M), 0);
    state.Feed(KeyEvent(irr::KEY_KEY_M, true));
    EXPECT_EQ(state.GetAsyncKeyState(irr::KEY_KEY_M), 0x8001);
    EXPECT_EQ(state.GetAsyncKeyState(irr::KEY_KEY_M), 0x8000);
    state.Feed(KeyEvent(irr::KEY_KEY_M, true));  // auto-repeat: not a new press
    EXPECT_EQ(state.GetAsyncKeyState(irr::KEY_KEY_M), 0x8000);
    state.Feed(KeyEvent(irr::KEY_KEY_M, false));
    EXPECT_EQ(state.GetAsyncKeyState(irr::KEY_KEY_M), 0);
    EXPECT_EQ(state.GetAsyncKeyState(-1), 0);
    EXPECT_EQ(state.GetAsyncKeyState(256), 0);
}

}  // namespace
}  // namespace quvavr
