/*
 * Closes an X display passed as a plain pointer, and pins the loaded Mesa driver libraries by
 * collecting their paths from the loader and reopening each one.
 */
#include "quvavr/X11Display.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace quvavr {

void CloseX11Display(void* display)
{
    if (display)
        XCloseDisplay(static_cast<Display*>(display));
}

void KeepGlDriverLoaded()
{
    // The paths as the loader found them; opened again only after the walk, outside its lock.
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            const bool driDriver = name.find("/dri/") != std::string::npos && name.ends_with("_dri.so");
            if (driDriver || name.find("/libGLX_mesa.so") != std::string::npos)
                static_cast<std::vector<std::string>*>(found)->push_back(name);
            // Zero lets the walk go on to the next object.
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD brings in nothing new and RTLD_NODELETE keeps the library mapped from then on,
    // so the handle need not be kept.
    for (const std::string& driver : drivers)
        (void)dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace quvavr
