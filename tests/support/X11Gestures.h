// Mouse and key gestures made by the X server itself (XTest), so they reach a window as a user's
// do, another process's window too; and the mapped windows a test waits for. Xlib stays inside
// the .cpp: its macros (Status, Success, None) clash with the headers of the tests.
#pragma once

#include <QPoint>
#include <QSize>
#include <QtGui/qwindowdefs.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace tests::support {

// How long this process's event loop runs after each step of a gesture, in milliseconds: the
// server has sent the events by then, and the window under them has acted on them.
struct GesturePauses {
    int afterMove = 60;
    int afterButton = 150;
};

class X11Gestures {
public:
    // Connects to the display named by DISPLAY.
    explicit X11Gestures(GesturePauses pauses = {});
    ~X11Gestures();
    X11Gestures(const X11Gestures&) = delete;
    X11Gestures& operator=(const X11Gestures&) = delete;

    // Whether the display is open and makes events (it has XTest). Without, each gesture fails
    // the test instead of acting, and no window is found.
    [[nodiscard]] bool Ready() const;

    // The pointer and the buttons (1 left, 3 right), in screen coordinates.
    void MoveTo(QPoint global);
    void Press(int button = 1);
    void Release(int button = 1);
    // Moves there, then presses and releases.
    void Click(QPoint global, int button = 1);
    // The middle of the widget.
    void Click(const QWidget& widget);
    // A point of the widget, in its coordinates.
    void Click(const QWidget& widget, QPoint local);
    // Pressed at `from`, moved over the midpoint to `to`, released there.
    void Drag(QPoint from, QPoint to);
    // A drag and drop: once the drag starts it runs an event loop of its own (QDrag::exec), so
    // after the press at `from` the moves to `to` and the release come from timers inside that
    // loop. Returns when the drop has had time to finish.
    void DragAndDrop(QPoint from, QPoint to);

    // A key by its X name ("Escape", "Return") pressed and released, into the focused window.
    void Key(const char* name);
    // Keys held together ({"Control_L", "s"}): pressed in order, released the other way round.
    void Keys(std::initializer_list<const char*> names);
    // A key pressed and left held, or let go, whichever window has the keyboard by then.
    void KeyDown(const char* name);
    void KeyUp(const char* name);
    // Gives a window the keyboard focus, another process's window too.
    void Focus(WId window);
    // What a window manager sends a top-level window when its title bar's close button is
    // clicked (WM_DELETE_WINDOW), for a display without a window manager.
    void CloseButton(WId window);

    // The window that a window manager keeps this one above (WM_TRANSIENT_FOR); nothing when
    // none is named.
    [[nodiscard]] std::optional<WId> TransientFor(WId window) const;
    // The top-left on the screen of a mapped top-level window of that size (the window manager
    // does not frame it); nothing when there is none.
    [[nodiscard]] std::optional<QPoint> FindWindowOfSize(QSize size) const;
    // The same, waited for as PumpUntil waits.
    [[nodiscard]] std::optional<QPoint> WaitForWindowOfSize(QSize size) const;
    // The mapped windows of a process (by their _NET_WM_PID), searched from the root window down.
    [[nodiscard]] std::vector<WId> WindowsOf(qint64 pid) const;

private:
    struct Connection;

    // Ready, or a test failure.
    bool CanMakeEvents() const;
    // The display's code of the key named; 0 (and a test failure) when it has none.
    unsigned char KeyCodeOf(const char* name) const;
    void KeyEvent(const char* name, bool down);
    // Sends what is queued, waits until the server has handled it, then lets the events run.
    void Sync(int pauseMilliseconds);

    std::unique_ptr<Connection> connection;
    GesturePauses pauses;
};

}  // namespace tests::support
