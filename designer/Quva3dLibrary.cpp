// dlopen and dlsym.
#include "designer/Quva3dLibrary.h"

#include <QDebug>

#include <dlfcn.h>

namespace designer {

// Opens the library with its symbols resolved at once, so that a missing one fails here and not at
// a later call; Find then searches that handle.
void Quva3dLibrary::Load(const std::string& path)
{
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        qWarning() << "3D library not loaded:" << dlerror();
}

void* Quva3dLibrary::Find(const char* name) const
{
    return handle == nullptr ? nullptr : dlsym(handle, name);
}

}  // namespace designer
