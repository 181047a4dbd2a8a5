// The modifier keys the mouse gestures read. The left and the right key are told apart, as the
// system's asynchronous key state does; tests press them through the controller's key events.
#pragma once

#include "quvavr/KeyState.h"

namespace lib3d {

[[nodiscard]] inline bool LeftShiftHeld()
{
    return quvavr::GetKeyState().IsDown(quvavr::VK_LSHIFT);
}

}  // namespace lib3d
