// Xlib kept apart: its macros (None, Bool, Status ...) clash with Irrlicht's and Qt's names.
#pragma once

namespace quvavr {

// XCloseDisplay of a display handed out by the engine; nothing for null.
void CloseX11Display(void* display);

// Keeps the GL driver that the loader found for this process's OpenGL devices (Mesa's DRI
// driver and its GLX vendor library) loaded until the process ends. Mesa unloads its driver
// when the display that used it closes and loads it again for the next device, and what the
// driver allocated for itself is then no longer reachable: the leak check of the sanitizer
// builds reports it, with no module left to name. Nothing when no such driver is loaded.
void KeepGlDriverLoaded();

}  // namespace quvavr
