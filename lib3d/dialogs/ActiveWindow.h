// The window that owns the library's message boxes: the application's active window.
#pragma once

#include "platform/win/WindowHandle.h"

#include <QApplication>

namespace lib3d {

[[nodiscard]] inline platform::win::WindowHandle ActiveWindowHandle()
{
    return platform::win::HandleOf(QApplication::activeWindow());
}

}  // namespace lib3d
