/*
 * Opens an X connection of its own, beside the one Qt holds, and asks the server to produce
 * pointer and key input through it. The gestures first check CanMakeEvents, then queue fake events
 * and call Sync, which waits for the server and runs Qt's event loop so that widgets of this
 * process react before the next step. DragAndDrop works from timers instead, and Focus waits for
 * the server only. CloseButton and the window searches need an open display but not XTest. Nothing
 * here remembers held buttons or keys, so a press must be paired with its release by the caller.
 */
#include "tests/support/X11Gestures.h"

#include "tests/support/PumpEvents.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace tests::support {

// makesEvents implies a non-null display, so code past CanMakeEvents uses the display unchecked.
// The reverse does not hold: an open display may lack XTest.
struct X11Gestures::Connection {
    Display* display = nullptr;
    bool makesEvents = false;
};

X11Gestures::X11Gestures(GesturePauses pauses) : connection(std::make_unique<Connection>()), pauses(pauses)
{
    connection->display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    // The && keeps a null display away from XTest; the four numbers are outputs the call demands
    // and are not used.
    connection->makesEvents =
        connection->display && XTestQueryExtension(connection->display, &event, &error, &major, &minor);
}

// Defined here because unique_ptr can delete Connection only where the type is complete.
X11Gestures::~X11Gestures()
{
    if (connection->display)
        XCloseDisplay(connection->display);
}

bool X11Gestures::Ready() const
{
    return connection->makesEvents;
}

// ADD_FAILURE records the failure but does not leave the caller, hence the early return in each
// gesture.
bool X11Gestures::CanMakeEvents() const
{
    if (!Ready())
        ADD_FAILURE() << "no X display with the XTest extension";
    return Ready();
}

void X11Gestures::Sync(int pauseMilliseconds)
{
    // XSync proves only that the server has handled the requests. The windows act on the resulting
    // events later, for which the loop runs next. False keeps events already queued on this
    // connection.
    XSync(connection->display, False);
    PumpEvents(pauseMilliseconds);
}

void X11Gestures::MoveTo(QPoint global)
{
    if (!CanMakeEvents())
        return;
    // Screen -1 means the screen the pointer is on now.
    XTestFakeMotionEvent(connection->display, -1, global.x(), global.y(), CurrentTime);
    Sync(pauses.afterMove);
}

void X11Gestures::Press(int button)
{
    if (!CanMakeEvents())
        return;
    XTestFakeButtonEvent(connection->display, static_cast<unsigned>(button), True, CurrentTime);
    Sync(pauses.afterButton);
}

void X11Gestures::Release(int button)
{
    if (!CanMakeEvents())
        return;
    XTestFakeButtonEvent(connection->display, static_cast<unsigned>(button), False, CurrentTime);
    Sync(pauses.afterButton);
}

void X11Gestures::Click(QPoint global, int button)
{
    if (!CanMakeEvents())
        return;
    XTestFakeMotionEvent(connection->display, -1, global.x(), global.y(), CurrentTime);
    Sync(pauses.afterMove);
    // Press and release go out together, with no event loop between them; only the move before
    // them gets its own pause, so that the widget under the pointer sees it arrive first.
    XTestFakeButtonEvent(connection->display, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(connection->display, static_cast<unsigned>(button), False, CurrentTime);
    Sync(pauses.afterButton);
}

void X11Gestures::Click(const QWidget& widget)
{
    Click(widget, widget.rect().center());
}

void X11Gestures::Click(const QWidget& widget, QPoint local)
{
    Click(widget.mapToGlobal(local));
}

void X11Gestures::Drag(QPoint from, QPoint to)
{
    // Checked once here, or each of the five steps below would add its own failure.
    if (!CanMakeEvents())
        return;
    MoveTo(from);
    Press();
    // A move with the button held, short of the end: from (0,0) to (100,50) it passes (50,25).
    MoveTo((from + to) / 2);
    MoveTo(to);
    Release();
}

void X11Gestures::DragAndDrop(QPoint from, QPoint to)
{
    if (!CanMakeEvents())
        return;
    Display* display = connection->display;
    XTestFakeMotionEvent(display, -1, from.x(), from.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    // XSync alone, not Sync: the event loop must not see the press before the timers below are
    // set, because the drag's own loop may then hold control until the drop.
    XSync(display, False);
    constexpr int steps = 10;
    for (int step = 1; step <= steps; ++step) {
        // Multiplied before divided, as QPoint rounds: for an offset of 55, step 4 gives 220 / 10
        // = 22, while dividing first would give 6 * 4 = 24. Step 10 lands exactly on `to`.
        const QPoint at = from + (to - from) * step / steps;
        // The moves fire from 160 ms to 700 ms, the release at 900 ms, and the loop runs until
        // 1500 ms.
        QTimer::singleShot(100 + 60 * step, [display, at] {
            XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
            XSync(display, False);
        });
    }
    QTimer::singleShot(900, [display] {
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    });
    // The timers fire before this returns: the display outlives them.
    PumpEvents(1500);
}

void X11Gestures::Key(const char* name)
{
    Keys({name});
}

// An unknown name and a key absent from the keyboard both end as 0. Shift is not implied: "A" and
// "a" give the same code. The display must be open.
unsigned char X11Gestures::KeyCodeOf(const char* name) const
{
    const KeyCode key = XKeysymToKeycode(connection->display, XStringToKeysym(name));
    if (key == 0)
        ADD_FAILURE() << "no key " << name << " on the display";
    return key;
}

void X11Gestures::Keys(std::initializer_list<const char*> names)
{
    if (!CanMakeEvents())
        return;
    std::vector<KeyCode> keys;
    // All names are looked up before the first press, so an unknown one leaves no key held down.
    for (const char* name : names) {
        const KeyCode key = KeyCodeOf(name);
        if (key == 0)
            return;
        keys.push_back(key);
    }
    for (const KeyCode key : keys)
        XTestFakeKeyEvent(connection->display, key, True, CurrentTime);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        XTestFakeKeyEvent(connection->display, *key, False, CurrentTime);
    Sync(pauses.afterButton);
}

void X11Gestures::KeyDown(const char* name)
{
    KeyEvent(name, true);
}

void X11Gestures::KeyUp(const char* name)
{
    KeyEvent(name, false);
}

void X11Gestures::KeyEvent(const char* name, bool down)
{
    if (!CanMakeEvents())
        return;
    if (const KeyCode key = KeyCodeOf(name)) {
        XTestFakeKeyEvent(connection->display, key, down ? True : False, CurrentTime);
        Sync(pauses.afterButton);
    }
}

void X11Gestures::Focus(WId window)
{
    if (!CanMakeEvents())
        return;
    XSetInputFocus(connection->display, static_cast<Window>(window), RevertToParent, CurrentTime);
    // No event loop runs here, so widgets of this process learn of the focus only when events are
    // next pumped.
    XSync(connection->display, False);
}

void X11Gestures::CloseButton(WId window)
{
    Display* display = connection->display;
    if (!display) {
        ADD_FAILURE() << "no X display";
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window. It is a request, which that program may decline.
    XSendEvent(display, static_cast<Window>(window), False, NoEventMask, &event);
    Sync(pauses.afterButton);
}

std::optional<WId> X11Gestures::TransientFor(WId window) const
{
    Display* display = connection->display;
    Window owner = 0;
    if (!display || !XGetTransientForHint(display, static_cast<Window>(window), &owner) || owner == 0)
        return std::nullopt;
    return static_cast<WId>(owner);
}

std::optional<QPoint> X11Gestures::FindWindowOfSize(QSize size) const
{
    Display* display = connection->display;
    if (!display)
        return std::nullopt;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<QPoint> found;
    // Only direct children of the root are looked at, so a.x and a.y, relative to the parent, are
    // already screen coordinates. The first match ends the search.
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.width == size.width()
            && a.height == size.height())
            found = QPoint(a.x, a.y);
    }
    XFree(children);
    return found;
}

std::optional<QPoint> X11Gestures::WaitForWindowOfSize(QSize size) const
{
    std::optional<QPoint> found;
    PumpUntil([&] {
        found = FindWindowOfSize(size);
        return found.has_value();
    });
    return found;
}

std::vector<WId> X11Gestures::WindowsOf(qint64 pid) const
{
    std::vector<WId> windows;
    Display* display = connection->display;
    if (!display)
        return windows;
    // True asks for the atom only if it exists; when no client has ever made it, no window can
    // carry it and the loop is skipped.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    std::vector<Window> pending{DefaultRootWindow(display)};
    while (!pending.empty() && pidAtom != None) {
        const Window window = pending.back();
        pending.pop_back();
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children != nullptr) {
            // Children are queued whatever the state of their parent, so windows inside a window
            // manager's frames are reached too.
            pending.insert(pending.end(), children, children + count);
            XFree(children);
        }
        XWindowAttributes attributes{};
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* value = nullptr;
        if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable
            && XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
                                  &value) == Success
            && value != nullptr) {
            // Xlib hands out 32-bit properties as an array of long, 8 bytes each on 64-bit Linux,
            // so the value is read as unsigned long.
            if (items == 1 && format == 32 && static_cast<qint64>(*reinterpret_cast<unsigned long*>(value)) == pid)
                windows.push_back(window);
            XFree(value);
        }
    }
    return windows;
}

}  // namespace tests::support
