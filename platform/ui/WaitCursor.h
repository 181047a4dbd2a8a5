// The pointer while the program works in its own thread and takes no input: the wait cursor over
// every window of the program, and the arrow again over a question asked meanwhile.
#pragma once

namespace platform::ui {

// The wait cursor for the holder's lifetime (QGuiApplication's override cursor); holders nest.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The arrow for the holder's lifetime while a wait cursor shows, so that a box or dialog shown
// in the middle of the work does not look busy; nothing otherwise.
class ArrowWhileWaiting {
public:
    ArrowWhileWaiting();
    ~ArrowWhileWaiting();
    ArrowWhileWaiting(const ArrowWhileWaiting&) = delete;
    ArrowWhileWaiting& operator=(const ArrowWhileWaiting&) = delete;

private:
    bool pushed = false;
};

}  // namespace platform::ui
