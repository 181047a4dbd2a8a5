// The keyboard state that the 3D library asks for while it handles an event ("is left Shift held",
// "was M pressed since the last query"), kept from the input the host forwards, not read from the
// window system. Windows virtual-key codes. Key events tell which side of a modifier went down;
// whether a modifier is held at all comes from the modifiers of each input event (HoldModifiers),
// since its press or release may have gone to another window.
#pragma once

#include <IEventReceiver.h>

#include <array>
#include <cstdint>

namespace quvavr {

inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;
inline constexpr int VK_RBUTTON = 0x02;

class KeyState {
public:
    // Key events set and clear their key; the generic Shift, Ctrl and Alt codes count as the side
    // that the last FeedX11KeyCode named for them (the left one by default), and set the generic
    // code as well. Mouse button events keep the right button's state.
    void Feed(const irr::SEvent& event);
    // An X11 key code (Qt's native scan code) of a modifier key: tells left from right for the
    // generic key event that follows. Other codes are ignored.
    void FeedX11KeyCode(std::uint32_t keyCode, bool pressedDown);
    // The Shift, Ctrl and Alt keys as the keyboard holds them at an input event. One not held is
    // up on both sides; one held that this state has up goes down on the side last named (the
    // left by default), having been pressed while another window had the keyboard.
    void HoldModifiers(bool shift, bool control, bool alt);
    // As Windows' GetAsyncKeyState: 0x8000 while the key is down, | 0x0001 when it went down
    // since the previous query of this key; the query clears that bit. 0 for codes out of range.
    [[nodiscard]] std::uint16_t GetAsyncKeyState(int virtualKey);
    [[nodiscard]] bool IsDown(int virtualKey) const;
    // Every key up, nothing pressed: the window lost the focus.
    void Reset();

private:
    void Set(int virtualKey, bool down);
    void HoldModifier(int key, int left, int right, bool rightSide, bool held);

    std::array<std::uint8_t, 256> down{};
    std::array<std::uint8_t, 256> pressedSinceQuery{};
    bool rightShift = false;
    bool rightControl = false;
    bool rightAlt = false;
};

// The library's one key state, fed by the scene controller's event entry.
[[nodiscard]] KeyState& GetKeyState();

}  // namespace quvavr
