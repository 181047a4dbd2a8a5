// What the scene keeps of its host: the host window that receives the events, the texts
// exchanged with it, its size, the print state, what it is still to be told, whether it shows
// the hint to switch moving on, and the object it shows its object bar beside.
#pragma once

#include "platform/win/WindowHandle.h"
#include "quvavr/Handles.h"

#include <vector3d.h>

#include <optional>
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
    // The object the last selection posted to the host stands for: its node and the point the
    // click met, in the node's own frame so that it moves with the node. `fresh` until a frame
    // has found it on the view. Nothing before the first selection with a text.
    struct PostedSelection {
        quvavr::NodeHandle node;
        irr::core::vector3df point;
        bool fresh = true;
    };
    std::optional<PostedSelection> postedSelection;
};

}  // namespace lib3d
