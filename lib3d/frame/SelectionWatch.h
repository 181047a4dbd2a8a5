// The posted object's place on the view followed from frame to frame, so that the host's object
// bar never stands where the object was: the host hears once that the object moves on the view
// (the view or the object itself moved), and where it stands once the frames have shown it still
// for a moment.
#pragma once

#include <position2d.h>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace lib3d {

class SelectionWatch {
public:
    // `moved` and `atRest` run from the event loop, never inside the frame that found the move:
    // `moved` soon after the first frame that shows the object elsewhere, `atRest` a quiet spell
    // after the last one.
    SelectionWatch(std::function<void()> moved, std::function<void()> atRest);
    ~SelectionWatch();
    SelectionWatch(const SelectionWatch&) = delete;
    SelectionWatch& operator=(const SelectionWatch&) = delete;

    // A frame showed the object at `place`, in the view's pixels (nothing: off the view or behind
    // the eye). A `fresh` object (just posted) is where the host showed its bar: no move.
    void FrameShows(std::optional<irr::core::position2di> place, bool fresh);
    // The rest came while a drag still holds the view: it ends only after another spell.
    void WaitLonger();

private:
    std::optional<irr::core::position2di> place;
    bool moving = false;
    std::unique_ptr<QTimer> soon;
    std::unique_ptr<QTimer> rest;
};

}  // namespace lib3d
