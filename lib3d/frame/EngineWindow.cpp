// The 3D window: a native child of the host panel; forwards Qt input to the engine device.
#include "lib3d/frame/EngineWindow.h"

#include "lib3d/frame/EngineInput.h"
#include "quvavr/KeyState.h"

#include <IrrlichtDevice.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtDebug>

#include <exception>

namespace lib3d {

namespace {

// Nothing may leave a Qt event handler: a failing handler is logged and the event dropped.
template <class Work>
void Guarded(const char* what, Work&& work) noexcept
{
    try {
        work();
    } catch (const std::exception& error) {
        qWarning("3D window: %s failed: %s", what, error.what());
    } catch (...) {
        qWarning("3D window: %s failed", what);
    }
}

// The modifier keys count as the keyboard holds them at the event, not as the view's own key
// events left them: a release that went to a dialog or a menu never reaches the view.
void HoldModifiers(Qt::KeyboardModifiers modifiers)
{
    quvavr::GetKeyState().HoldModifiers(modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                                        modifiers.testFlag(Qt::AltModifier));
}

// A modifier key's own event sets its side in the key state; Qt's modifiers of it cannot tell
// which of two held keys went up.
bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
}

}  // namespace

EngineWindow::EngineWindow(QWidget& host) : QWidget(&host)
{
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button reach the engine only with tracking on; keys need the focus.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(0, 0, host.width(), host.height());
}

EngineWindow::~EngineWindow()
{
    target = nullptr;
    if (closingHandler) {
        const std::function<void()> handler = std::move(closingHandler);
        Guarded("closing", handler);
    }
}

void EngineWindow::SetEventTarget(irr::IrrlichtDevice* device)
{
    target = device;
}

void EngineWindow::SetFrameHandler(std::function<void()> handler)
{
    frameHandler = std::move(handler);
}

void EngineWindow::SetClosingHandler(std::function<void()> handler)
{
    closingHandler = std::move(handler);
}

void EngineWindow::SetContextMenu(QMenu* menu)
{
    delete contextMenu;
    contextMenu = menu;
}

void EngineWindow::paintEvent(QPaintEvent*)
{
    // An X window keeps no contents of its own: what was exposed is drawn again.
    if (frameHandler)
        Guarded("frame", frameHandler);
}

void EngineWindow::mousePressEvent(QMouseEvent* event)
{
    HoldModifiers(event->modifiers());
    if (const auto kind = EngineButtonEvent(event->button(), true))
        Post(EngineMouseEvent(*event, *kind));
}

void EngineWindow::mouseReleaseEvent(QMouseEvent* event)
{
    HoldModifiers(event->modifiers());
    if (const auto kind = EngineButtonEvent(event->button(), false))
        Post(EngineMouseEvent(*event, *kind));
}

void EngineWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt turns the second press into the double click; the engine sees the press and then
    // its double-click event.
    const auto press = EngineButtonEvent(event->button(), true);
    const auto doubleClick = EngineDoubleClickEvent(event->button());
    if (!press || !doubleClick)
        return;
    HoldModifiers(event->modifiers());
    Post(EngineMouseEvent(*event, *press));
    Post(EngineMouseEvent(*event, *doubleClick));
}

void EngineWindow::mouseMoveEvent(QMouseEvent* event)
{
    HoldModifiers(event->modifiers());
    Post(EngineMouseEvent(*event, irr::EMIE_MOUSE_MOVED));
}

void EngineWindow::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() == 0)
        return;
    HoldModifiers(event->modifiers());
    Post(EngineWheelEvent(*event));
}

void EngineWindow::keyPressEvent(QKeyEvent* event)
{
    // The X11 key code tells the left modifier key from the right one.
    quvavr::GetKeyState().FeedX11KeyCode(event->nativeScanCode(), true);
    if (!IsModifierKey(event->key()))
        HoldModifiers(event->modifiers());
    if (const auto engineEvent = EngineKeyEvent(*event, true))
        Post(*engineEvent);
    // The view has no use for Esc: it goes on to the host's window, which closes what it shows
    // with it, as it does while the keyboard is elsewhere in that window.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
}

void EngineWindow::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its press and not its release, as on Windows.
    if (event->isAutoRepeat())
        return;
    quvavr::GetKeyState().FeedX11KeyCode(event->nativeScanCode(), false);
    if (!IsModifierKey(event->key()))
        HoldModifiers(event->modifiers());
    if (const auto engineEvent = EngineKeyEvent(*event, false))
        Post(*engineEvent);
}

void EngineWindow::focusInEvent(QFocusEvent* event)
{
    // Back from another window or a menu, whose key events the view never saw: the keyboard as it
    // is now. A click's own focus is left to the click's modifiers.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        HoldModifiers(QGuiApplication::queryKeyboardModifiers());
    QWidget::focusInEvent(event);
}

void EngineWindow::Post(const irr::SEvent& event)
{
    if (target)
        Guarded("input", [&] { target->postEventFromUser(event); });
}

EngineWindowHolder::~EngineWindowHolder()
{
    // Without an application object the widgets cannot be destroyed any more (the process ends).
    if (!window || QCoreApplication::instance() == nullptr)
        return;
    window->SetClosingHandler(nullptr);
    window->SetFrameHandler(nullptr);
    window->SetEventTarget(nullptr);
    delete window.data();
}

}  // namespace lib3d
