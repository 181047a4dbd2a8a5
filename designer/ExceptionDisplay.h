// The application's exception display: an error that reaches a handler boundary (an event
// handler, a timer, the entry point) is shown in one message box and the program goes on.
#pragma once

#include <exception>
#include <string_view>

namespace designer {

// A box with the error's text under the application's title.
void ShowException(std::string_view message);

// Runs the handler; an exception that leaves it is shown, never passed on.
template <typename Handler>
void Guarded(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException({});
    }
}

}  // namespace designer
