#include "quvavr/X11Display.h"

#include <X11/Xlib.h>

namespace quvavr {

void CloseX11Display(void* display)
{
    if (display)
        XCloseDisplay(static_cast<Display*>(display));
}

}  // namespace quvavr
