// Window messages inside the process: SendMessage and PostMessage to a handle reach the
// handlers registered for it, else the Qt widget with that handle as the matching Qt event.
#pragma once

#include "platform/win/Messages.h"
#include "platform/win/WindowHandle.h"

#include <functional>
#include <optional>

namespace platform::win {

// A window procedure for one handle. It returns the message's result, or nothing to pass the
// message on: to the registrations made before it for the same handle, then to the widget.
using MessageHandler = std::function<std::optional<LResult>(MessageId message, WParam wParam, LParam lParam)>;

// Registers a handler for a handle for the registration's lifetime. The newest registration
// sees a message first. Handlers run on the GUI thread (the thread of the QCoreApplication,
// or the sender's thread when there is none) and may send further messages while they run.
class MessageHandlerRegistration {
public:
    MessageHandlerRegistration(WindowHandle handle, MessageHandler handler);
    ~MessageHandlerRegistration();
    MessageHandlerRegistration(const MessageHandlerRegistration&) = delete;
    MessageHandlerRegistration& operator=(const MessageHandlerRegistration&) = delete;

    [[nodiscard]] WindowHandle Handle() const { return handle; }

private:
    WindowHandle handle;
    std::uint64_t id;
};

// True when a handler is registered for the handle or, on the GUI thread, a widget has it.
[[nodiscard]] bool IsWindow(WindowHandle handle);

// Delivers the message synchronously and returns its result; 0 when nobody handled it.
// Without a handler, a widget of this process gets: the mouse messages as QMouseEvent (the
// position from lParam in widget coordinates, buttons and Shift/Ctrl from the MK_ flags of
// wParam) through QCoreApplication::sendEvent, and WM_CLOSE as QWidget::close(). A move
// without buttons reaches only a widget with mouse tracking on, as Qt does it.
// From another thread the delivery runs on the GUI thread while the sender waits, so the GUI
// thread must not be waiting for the sender. An exception from a handler is logged and the
// result is 0.
LResult SendMessage(WindowHandle handle, MessageId message, WParam wParam = 0, LParam lParam = 0);

// Queues the message on the GUI thread's event loop and returns at once. The target is looked
// up again on delivery; a message for a window gone by then is dropped. False without a
// QCoreApplication, or, on the GUI thread, when the handle names no window.
[[nodiscard]] bool PostMessage(WindowHandle handle, MessageId message, WParam wParam = 0, LParam lParam = 0);

}  // namespace platform::win
