// The handler registry and the translation of window messages into Qt events.
#include "platform/win/MessageDispatch.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::win {
namespace {

struct Entry {
    std::uint64_t id;
    std::shared_ptr<const MessageHandler> handler;
};

struct Registry {
    std::mutex mutex;
    std::map<WindowHandle, std::vector<Entry>> entries;  // oldest first
    std::uint64_t nextId = 1;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Copies out the handlers, newest first, so that none of them runs under the lock: a handler
// may send, register or unregister while it runs.
std::vector<std::shared_ptr<const MessageHandler>> HandlersOf(WindowHandle handle)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<std::shared_ptr<const MessageHandler>> handlers;
    if (const auto it = registry.entries.find(handle); it != registry.entries.end()) {
        for (auto entry = it->second.rbegin(); entry != it->second.rend(); ++entry)
            handlers.push_back(entry->handler);
    }
    return handlers;
}

bool HasHandler(WindowHandle handle)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.entries.contains(handle);
}

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

struct MouseMessage {
    MessageId message;
    QEvent::Type type;
    Qt::MouseButton button;
};

constexpr MouseMessage mouseMessages[] = {
    {WM_MOUSEMOVE, QEvent::MouseMove, Qt::NoButton},
    {WM_LBUTTONDOWN, QEvent::MouseButtonPress, Qt::LeftButton},
    {WM_LBUTTONUP, QEvent::MouseButtonRelease, Qt::LeftButton},
    {WM_LBUTTONDBLCLK, QEvent::MouseButtonDblClick, Qt::LeftButton},
    {WM_RBUTTONDOWN, QEvent::MouseButtonPress, Qt::RightButton},
    {WM_RBUTTONUP, QEvent::MouseButtonRelease, Qt::RightButton},
    {WM_RBUTTONDBLCLK, QEvent::MouseButtonDblClick, Qt::RightButton},
    {WM_MBUTTONDOWN, QEvent::MouseButtonPress, Qt::MiddleButton},
    {WM_MBUTTONUP, QEvent::MouseButtonRelease, Qt::MiddleButton},
    {WM_MBUTTONDBLCLK, QEvent::MouseButtonDblClick, Qt::MiddleButton},
};

LResult SendMouseEvent(QWidget& widget, const MouseMessage& mouse, WParam wParam, LParam lParam)
{
    Qt::MouseButtons buttons;
    if (wParam & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (wParam & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (wParam & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    // Qt expects the changed button in the state of a press and not in that of a release,
    // whatever the sender put into wParam (the 3D library sends 0 with its button-up signal).
    if (mouse.type == QEvent::MouseButtonRelease)
        buttons &= ~Qt::MouseButtons(mouse.button);
    else if (mouse.type != QEvent::MouseMove)
        buttons |= mouse.button;

    Qt::KeyboardModifiers modifiers;
    if (wParam & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (wParam & MK_CONTROL)
        modifiers |= Qt::ControlModifier;

    const QPointF local(LParamX(lParam), LParamY(lParam));
    QMouseEvent event(mouse.type, local, widget.mapToGlobal(local), mouse.button, buttons, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
    return 0;
}

LResult SendToWidget(QWidget& widget, MessageId message, WParam wParam, LParam lParam)
{
    if (message == WM_CLOSE) {
        // close() rather than a bare QCloseEvent: the window hides (or is deleted) as the
        // default handling of WM_CLOSE destroys it.
        widget.close();
        return 0;
    }
    const auto* mouse = std::find_if(std::begin(mouseMessages), std::end(mouseMessages),
                                     [message](const MouseMessage& m) { return m.message == message; });
    if (mouse != std::end(mouseMessages))
        return SendMouseEvent(widget, *mouse, wParam, lParam);
    return 0;
}

LResult Deliver(WindowHandle handle, MessageId message, WParam wParam, LParam lParam) noexcept
{
    try {
        for (const auto& handler : HandlersOf(handle)) {
            if (const auto result = (*handler)(message, wParam, lParam))
                return *result;
        }
        if (QWidget* widget = FindWidget(handle))
            return SendToWidget(*widget, message, wParam, lParam);
    } catch (const std::exception& error) {
        qWarning("message 0x%x to window %llu failed: %s", message, static_cast<unsigned long long>(handle),
                 error.what());
    } catch (...) {
        qWarning("message 0x%x to window %llu failed", message, static_cast<unsigned long long>(handle));
    }
    return 0;
}

}  // namespace

MessageHandlerRegistration::MessageHandlerRegistration(WindowHandle handle, MessageHandler handler)
    : handle(handle)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    id = registry.nextId++;
    registry.entries[handle].push_back({id, std::make_shared<const MessageHandler>(std::move(handler))});
}

MessageHandlerRegistration::~MessageHandlerRegistration()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.entries.find(handle);
    if (it == registry.entries.end())
        return;
    std::erase_if(it->second, [this](const Entry& entry) { return entry.id == id; });
    if (it->second.empty())
        registry.entries.erase(it);
}

bool IsWindow(WindowHandle handle)
{
    if (HasHandler(handle))
        return true;
    // The widget table is the GUI thread's.
    return OnGuiThread() && FindWidget(handle) != nullptr;
}

LResult SendMessage(WindowHandle handle, MessageId message, WParam wParam, LParam lParam)
{
    if (OnGuiThread())
        return Deliver(handle, message, wParam, lParam);
    LResult result = 0;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { result = Deliver(handle, message, wParam, lParam); },
        Qt::BlockingQueuedConnection);
    return result;
}

bool PostMessage(WindowHandle handle, MessageId message, WParam wParam, LParam lParam)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    if (OnGuiThread() && !IsWindow(handle))
        return false;
    QMetaObject::invokeMethod(
        app, [=] { Deliver(handle, message, wParam, lParam); }, Qt::QueuedConnection);
    return true;
}

}  // namespace platform::win
