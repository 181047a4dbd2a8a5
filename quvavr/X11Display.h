// Xlib kept apart: its macros (None, Bool, Status ...) clash with Irrlicht's and Qt's names.
#pragma once

namespace quvavr {

// XCloseDisplay of a display handed out by the engine; nothing for null.
void CloseX11Display(void* display);

}  // namespace quvavr
