// Window message numbers and parameter packing with the values of the Windows design, so that
// the ported senders and handlers keep their message shapes.
#pragma once

#include <cstdint>

namespace platform::win {

using MessageId = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

inline constexpr MessageId WM_CLOSE = 0x0010;
inline constexpr MessageId WM_COPYDATA = 0x004A;  // sent with SendCopyData, not SendMessage
inline constexpr MessageId WM_MOUSEMOVE = 0x0200;
inline constexpr MessageId WM_LBUTTONDOWN = 0x0201;
inline constexpr MessageId WM_LBUTTONUP = 0x0202;
inline constexpr MessageId WM_LBUTTONDBLCLK = 0x0203;
inline constexpr MessageId WM_RBUTTONDOWN = 0x0204;
inline constexpr MessageId WM_RBUTTONUP = 0x0205;
inline constexpr MessageId WM_RBUTTONDBLCLK = 0x0206;
inline constexpr MessageId WM_MBUTTONDOWN = 0x0207;
inline constexpr MessageId WM_MBUTTONUP = 0x0208;
inline constexpr MessageId WM_MBUTTONDBLCLK = 0x0209;
inline constexpr MessageId WM_USER = 0x0400;

// Key-state flags in the wParam of the mouse messages.
inline constexpr WParam MK_LBUTTON = 0x0001;
inline constexpr WParam MK_RBUTTON = 0x0002;
inline constexpr WParam MK_SHIFT = 0x0004;
inline constexpr WParam MK_CONTROL = 0x0008;
inline constexpr WParam MK_MBUTTON = 0x0010;

// MAKELPARAM(x, y) for mouse positions: x in the low 16 bits, y in the next 16, each kept
// as a signed 16-bit value (positions left of or above a window are negative).
[[nodiscard]] constexpr LParam MakeLParam(int x, int y)
{
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint16_t>(x));
    const auto high = static_cast<std::uint32_t>(static_cast<std::uint16_t>(y));
    return static_cast<LParam>(low | (high << 16));
}

// GET_X_LPARAM / GET_Y_LPARAM: the signed 16-bit halves.
[[nodiscard]] constexpr int LParamX(LParam lParam)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uintptr_t>(lParam) & 0xFFFFu));
}

[[nodiscard]] constexpr int LParamY(LParam lParam)
{
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>((static_cast<std::uintptr_t>(lParam) >> 16) & 0xFFFFu));
}

}  // namespace platform::win
