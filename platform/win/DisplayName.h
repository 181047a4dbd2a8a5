// Which display this process's windows live on. Window handles (X window ids) repeat across
// displays, so whatever is named after a handle also carries the display.
#pragma once

#include <string>

namespace platform::win {

// The X display of Qt's connection when the application runs on X11, else $DISPLAY (what a
// process without windows, started from one that has them, inherits). Empty when neither.
[[nodiscard]] std::string CurrentDisplayName();

}  // namespace platform::win
