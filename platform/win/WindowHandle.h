// Window handles: the native window id of a Qt widget, as the system passes handles between
// its parts and on command lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace platform::win {

// QWidget::winId(): the X11 window id on xcb; under the offscreen platform a per-process
// counter, unique among the widgets of this process. 0 is "no window".
using WindowHandle = std::uint64_t;

// The handle of `widget`; makes the widget a native window when it is not one yet.
// 0 for a null widget or when no QApplication exists. GUI thread only.
[[nodiscard]] WindowHandle HandleOf(QWidget* widget);

// The widget of this process with that handle, or null (also for 0 and without a QApplication).
[[nodiscard]] QWidget* FindWidget(WindowHandle handle);

// Decimal, as the system prints a handle ("23068679").
[[nodiscard]] std::string FormatHandle(WindowHandle handle);

// A whole decimal number (blanks around it allowed); nothing for any other text.
[[nodiscard]] std::optional<WindowHandle> ParseHandle(std::string_view text);

}  // namespace platform::win
