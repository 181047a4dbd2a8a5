// The drag under way in the view: what a held button moves, where the drag has got to and what
// it started from.
#pragma once

#include <string>

namespace lib3d {

struct ControllerDrag {
    int objectDrag = 0;          // the left button moves the selection
    int liftDrag = 0;            // the selection moves up and down
    int viewDrag = 0;            // the right or middle button turns or moves the view
    int dragX = 0;               // cursor at the last drag step
    int dragY = 0;
    bool leftStepped = false;    // the left-button drag has left the click's few pixels
    bool moveHintDue = false;    // pressed on the selection while objects may not move
    float eyeHeight = 0.0f;      // the walk camera's eye height above its floor
    std::string dragStartText;   // the selection's placement when the drag began, for undo
};

}  // namespace lib3d
