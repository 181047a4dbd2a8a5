// What the scene keeps of its host: the host window that receives the events, the texts
// exchanged with it, its size and the print state.
#pragma once

#include "platform/win/WindowHandle.h"

#include <string>

namespace lib3d {

struct HostChannel {
    platform::win::WindowHandle hostWindow = 0;
    std::string hostNote;
    std::string hostCommandText;
    int hostWidth = 800;
    int hostHeight = 600;
    int printState = 0;
};

}  // namespace lib3d
