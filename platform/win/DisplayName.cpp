// Kept out of unity batches: Xlib's macros (Status, None, Bool) clash with names elsewhere.
#include "platform/win/DisplayName.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

#include <cstdlib>

namespace platform::win {

std::string CurrentDisplayName()
{
    // A program may be given "-display": Qt's connection knows where its windows really are.
    if (const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const auto* x11 = gui->nativeInterface<QNativeInterface::QX11Application>()) {
            if (Display* display = x11->display())
                return XDisplayString(display);
        }
    }
    const char* display = std::getenv("DISPLAY");
    return display ? std::string(display) : std::string();
}

}  // namespace platform::win
