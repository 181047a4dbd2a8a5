// The wait cursor and the arrow over questions asked while it shows.
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform::ui {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

ArrowWhileWaiting::ArrowWhileWaiting()
{
    const QCursor* shown = QGuiApplication::overrideCursor();
    if (shown == nullptr || shown->shape() != Qt::WaitCursor)
        return;
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    pushed = true;
}

ArrowWhileWaiting::~ArrowWhileWaiting()
{
    if (pushed)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform::ui
