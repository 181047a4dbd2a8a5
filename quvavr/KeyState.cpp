// The key state kept from forwarded input.
#include "quvavr/KeyState.h"

#include <Keycodes.h>

namespace quvavr {

namespace {

// X11 key codes of the modifier keys (evdev layout, as Xorg and Xvfb give them).
constexpr std::uint32_t X11LeftShift = 50;
constexpr std::uint32_t X11RightShift = 62;
constexpr std::uint32_t X11LeftControl = 37;
constexpr std::uint32_t X11RightControl = 105;
constexpr std::uint32_t X11LeftAlt = 64;
constexpr std::uint32_t X11RightAlt = 108;

bool InRange(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 256;
}

}  // namespace

void KeyState::Set(int virtualKey, bool isDown)
{
    if (!InRange(virtualKey))
        return;
    if (isDown && !down[virtualKey])
        pressedSinceQuery[virtualKey] = 1;
    down[virtualKey] = isDown ? 1 : 0;
}

void KeyState::Feed(const irr::SEvent& event)
{
    if (event.EventType == irr::EET_MOUSE_INPUT_EVENT) {
        if (event.MouseInput.Event == irr::EMIE_RMOUSE_PRESSED_DOWN)
            Set(VK_RBUTTON, true);
        else if (event.MouseInput.Event == irr::EMIE_RMOUSE_LEFT_UP)
            Set(VK_RBUTTON, false);
        return;
    }
    if (event.EventType != irr::EET_KEY_INPUT_EVENT)
        return;
    const bool isDown = event.KeyInput.PressedDown;
    const int key = event.KeyInput.Key;
    Set(key, isDown);
    switch (key) {
    case irr::KEY_SHIFT:
        Set(rightShift ? VK_RSHIFT : VK_LSHIFT, isDown);
        break;
    case irr::KEY_CONTROL:
        Set(rightControl ? VK_RCONTROL : VK_LCONTROL, isDown);
        break;
    case irr::KEY_MENU:
        Set(rightAlt ? VK_RMENU : VK_LMENU, isDown);
        break;
    default:
        break;
    }
}

void KeyState::FeedX11KeyCode(std::uint32_t keyCode, bool pressedDown)
{
    static_cast<void>(pressedDown);
    switch (keyCode) {
    case X11LeftShift: rightShift = false; break;
    case X11RightShift: rightShift = true; break;
    case X11LeftControl: rightControl = false; break;
    case X11RightControl: rightControl = true; break;
    case X11LeftAlt: rightAlt = false; break;
    case X11RightAlt: rightAlt = true; break;
    default: break;
    }
}

void KeyState::HoldModifier(int key, int left, int right, bool rightSide, bool held)
{
    if (!held) {
        Set(key, false);
        Set(left, false);
        Set(right, false);
    } else if (!down[left] && !down[right]) {
        Set(key, true);
        Set(rightSide ? right : left, true);
    }
}

void KeyState::HoldModifiers(bool shift, bool control, bool alt)
{
    HoldModifier(irr::KEY_SHIFT, VK_LSHIFT, VK_RSHIFT, rightShift, shift);
    HoldModifier(irr::KEY_CONTROL, VK_LCONTROL, VK_RCONTROL, rightControl, control);
    HoldModifier(irr::KEY_MENU, VK_LMENU, VK_RMENU, rightAlt, alt);
}

std::uint16_t KeyState::GetAsyncKeyState(int virtualKey)
{
    if (!InRange(virtualKey))
        return 0;
    std::uint16_t state = down[virtualKey] ? 0x8000 : 0;
    if (pressedSinceQuery[virtualKey])
        state |= 0x0001;
    pressedSinceQuery[virtualKey] = 0;
    return state;
}

bool KeyState::IsDown(int virtualKey) const
{
    return InRange(virtualKey) && down[virtualKey] != 0;
}

void KeyState::Reset()
{
    down.fill(0);
    pressedSinceQuery.fill(0);
    rightShift = rightControl = rightAlt = false;
}

KeyState& GetKeyState()
{
    static KeyState state;
    return state;
}

}  // namespace quvavr
