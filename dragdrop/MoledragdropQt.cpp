// The component on Qt widgets: a named widget (and the widgets inside it that take drops) gets
// the component as its event filter, which turns drag events into the target's notifications.
// Drags that offer none of the component's formats go on to the widget, so its own drags keep
// their handlers.
#include "dragdrop/Moledragdrop.h"

#include "dragdrop/MimeDataObject.h"

#include <QDropEvent>
#include <QGuiApplication>

#include <algorithm>

namespace dropkit {

namespace {

std::uint32_t EffectsOf(Qt::DropActions actions)
{
    std::uint32_t effect = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effect |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effect |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effect |= DROPEFFECT_LINK;
    return effect;
}

// The key state of OLE: MK_LBUTTON 1, MK_RBUTTON 2, MK_SHIFT 4, MK_CONTROL 8, MK_MBUTTON 0x10, MK_ALT 0x20.
std::uint32_t KeyStateOf(const QDropEvent& drop)
{
    std::uint32_t state = 0;
    const Qt::MouseButtons buttons = drop.buttons();
    const Qt::KeyboardModifiers modifiers = drop.modifiers();
    if (buttons & Qt::LeftButton)
        state |= 0x01;
    if (buttons & Qt::RightButton)
        state |= 0x02;
    if (modifiers & Qt::ShiftModifier)
        state |= 0x04;
    if (modifiers & Qt::ControlModifier)
        state |= 0x08;
    if (buttons & Qt::MiddleButton)
        state |= 0x10;
    if (modifiers & Qt::AltModifier)
        state |= 0x20;
    return state;
}

TPoint ScreenPoint(QObject* watched, const QDropEvent& drop)
{
    const QPoint local = drop.position().toPoint();
    auto* widget = qobject_cast<QWidget*>(watched);
    const QPoint screen = widget ? widget->mapToGlobal(local) : local;
    return {screen.x(), screen.y()};
}

// The handler's effect as Qt's answer: the first action it allows that the source offers.
void Answer(QDropEvent& drop, std::uint32_t effect)
{
    const Qt::DropActions offered = drop.possibleActions();
    for (const auto& [bit, action] : {std::pair{DROPEFFECT_COPY, Qt::CopyAction}, std::pair{DROPEFFECT_MOVE, Qt::MoveAction},
                                      std::pair{DROPEFFECT_LINK, Qt::LinkAction}}) {
        if ((effect & bit) != 0 && (offered & action)) {
            drop.setDropAction(action);
            drop.accept();
            return;
        }
    }
    drop.setDropAction(Qt::IgnoreAction);
    drop.ignore();
}

}  // namespace

TMOleDragDrop::TMOleDragDrop(QObject* owner) : QObject(owner), target(std::make_unique<TMOleDropTarget>(*this)) {}

TMOleDragDrop::~TMOleDragDrop()
{
    SetDropControl(nullptr);
}

void TMOleDragDrop::SetDropControl(QWidget* control)
{
    if (control == dropControl)
        return;
    if (dropControl && control == nullptr)
        Revoke(dropControl);
    if (dropControl)
        disconnect(dropControl, &QObject::destroyed, this, nullptr);
    dropControl = control;
    if (control != nullptr) {
        Register(control);
        // The control's removal clears the property, as the owner's notification does.
        connect(control, &QObject::destroyed, this, [this] { dropControl = nullptr; });
    }
}

bool TMOleDragDrop::IsRegistered(const QWidget* control) const
{
    return std::any_of(registered.begin(), registered.end(), [control](const QPointer<QWidget>& widget) {
        return widget == control;
    });
}

void TMOleDragDrop::Register(QWidget* control)
{
    if (IsRegistered(control))
        return;  // a window registered once stays with its target
    registered.emplace_back(control);
    control->installEventFilter(this);
    // Drags land on the innermost widget that takes drops; the window's own target serves them
    // as it serves the window.
    for (QWidget* inner : control->findChildren<QWidget*>()) {
        if (inner->acceptDrops())
            inner->installEventFilter(this);
    }
}

void TMOleDragDrop::Revoke(QWidget* control)
{
    control->removeEventFilter(this);
    for (QWidget* inner : control->findChildren<QWidget*>())
        inner->removeEventFilter(this);
    std::erase_if(registered, [control](const QPointer<QWidget>& widget) { return widget.isNull() || widget == control; });
}

bool TMOleDragDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto& drag = *static_cast<QDragEnterEvent*>(event);
        std::unique_ptr<EntryDataObject> data = MimeDataObject(*drag.mimeData());
        if (data->Empty()) {
            dragData.reset();
            return false;
        }
        dragData = std::move(data);
        std::uint32_t effect = EffectsOf(drag.possibleActions());
        (void)target->DragEnter(*dragData, KeyStateOf(drag), ScreenPoint(watched, drag), effect);
        lastEffect = effect;
        Answer(drag, effect);
        // The registered window is the drag's target even while it refuses it, as a window is
        // under OLE: the drag does not pass on to the widgets around it.
        drag.accept();
        return true;
    }
    case QEvent::DragMove: {
        if (!dragData)
            return false;
        auto& drag = *static_cast<QDragMoveEvent*>(event);
        std::uint32_t effect = EffectsOf(drag.possibleActions());
        (void)target->DragOver(KeyStateOf(drag), ScreenPoint(watched, drag), effect);
        lastEffect = effect;
        Answer(drag, effect);
        return true;
    }
    case QEvent::DragLeave:
        if (!dragData)
            return false;
        dragData.reset();
        (void)target->DragLeave();
        return true;
    case QEvent::Drop: {
        if (!dragData)
            return false;
        auto& drop = *static_cast<QDropEvent*>(event);
        dragData.reset();
        if (lastEffect == DROPEFFECT_NONE) {
            // A drag refused where it was let go ends as one that left.
            drop.ignore();
            (void)target->DragLeave();
            return true;
        }
        const std::unique_ptr<EntryDataObject> data = MimeDataObject(*drop.mimeData());
        std::uint32_t effect = EffectsOf(drop.possibleActions());
        (void)target->Drop(*data, KeyStateOf(drop), ScreenPoint(watched, drop), effect);
        Answer(drop, effect);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace dropkit
