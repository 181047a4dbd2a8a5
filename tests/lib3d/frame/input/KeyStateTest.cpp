// The key state kept from forwarded events: Shift and Ctrl count as the side their X11 key code
// named, an event's modifiers say which modifier keys are held whatever key events were missed,
// and "pressed since the last query" is reported once.
#include "quvavr/KeyState.h"

#include <Keycodes.h>
#include <gtest/gtest.h>

#include <vector>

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

TEST(KeyStateTest, AnEventsModifiersSayWhichModifierKeysAreHeld)
{
    struct Case {
        const char* what;
        std::uint32_t x11;  // the modifier key pressed and released as the view saw it; 0: none
        bool pressed, released;
        bool shift, control, alt;  // held at the event
        std::vector<int> down, up;
    };
    const Case cases[] = {
        {"left Ctrl let go in another window", 37, true, false, false, false, false, {}, {VK_LCONTROL, irr::KEY_CONTROL}},
        {"Ctrl pressed in another window", 0, false, false, false, true, false, {VK_LCONTROL, irr::KEY_CONTROL},
         {VK_RCONTROL}},
        {"right Shift still held", 62, true, false, true, false, false, {VK_RSHIFT}, {VK_LSHIFT}},
        {"right Alt named last, pressed elsewhere", 108, true, true, false, false, true, {VK_RMENU, irr::KEY_MENU},
         {VK_LMENU}},
        {"nothing held, nothing pressed", 0, false, false, false, false, false, {},
         {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU}},
    };
    const auto keyOf = [](std::uint32_t x11) {
        return x11 == 37 || x11 == 105 ? irr::KEY_CONTROL : x11 == 50 || x11 == 62 ? irr::KEY_SHIFT : irr::KEY_MENU;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyState state;
        if (c.pressed) {
            state.FeedX11KeyCode(c.x11, true);
            state.Feed(KeyEvent(keyOf(c.x11), true));
        }
        if (c.released) {
            state.FeedX11KeyCode(c.x11, false);
            state.Feed(KeyEvent(keyOf(c.x11), false));
        }
        state.HoldModifiers(c.shift, c.control, c.alt);
        for (const int key : c.down)
            EXPECT_TRUE(state.IsDown(key)) << key;
        for (const int key : c.up)
            EXPECT_FALSE(state.IsDown(key)) << key;
    }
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
