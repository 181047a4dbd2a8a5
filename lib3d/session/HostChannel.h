// What the scene keeps of its host: the host window that receives the events, the texts
// exchanged with it, its size, the print state, what it is still to be told and whether it shows
// the hint to switch moving on.
#pragma once

#include "platform/win/WindowHandle.h"

#include <string>

namespace irr::scene {
class ISceneNode;
}

namespace lib3d {

struct HostChannel {
    platform::win::WindowHandle hostWindow = 0;
    std::string hostNote;
    std::string hostCommandText;
    int hostWidth = 800;
    int hostHeight = 600;
    int printState = 0;
    // A model just placed: the host is told its placement at the next drag step or product.
    irr::scene::ISceneNode* pendingTransformNode = nullptr;
    bool moveHintShown = false;  // the status line tells the user to switch moving on
};

}  // namespace lib3d
