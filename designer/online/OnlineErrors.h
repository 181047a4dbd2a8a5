// The online windows' handler boundary: an error that leaves a handler (a failing service call)
// is shown in one message box and the window goes on.
#pragma once

#include "platform/ui/MessageBox.h"

#include <exception>

namespace designer::online {

template <typename Handler>
void ShowingErrors(Handler&& handler) noexcept
{
    try {
        try {
            handler();
        } catch (const std::exception& error) {
            platform::ui::MessageBox(error.what(), {}, platform::ui::Buttons::Ok, platform::ui::Icon::Error);
        }
    } catch (...) {
        // Nothing is left to report to: the boundary must not throw.
    }
}

}  // namespace designer::online
