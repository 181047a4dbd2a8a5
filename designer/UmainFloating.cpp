// The main window's floating object toolbar kept with the window: a tool window of its own, it
// would otherwise stay where it was shown while the window moves, shrinks or is minimised.
#include "designer/Umain.h"

#include "designer/Uformtoolbtn.h"

#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QStackedWidget>

namespace designer {

void TFormMain::KeepToolbarInPage(QPoint shift)
{
    if (!FormToolBtn || !NotebookPanel)
        return;
    const QRect page(NotebookPanel->mapToGlobal(QPoint(0, 0)), NotebookPanel->size());
    FormToolBtn->FollowPage(shift, page);
}

void TFormMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    KeepToolbarInPage(event->pos() - event->oldPos());
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    KeepToolbarInPage({});
}

void TFormMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !FormToolBtn)
        return;
    if (isMinimized())
        FormToolBtn->hide();
    else
        KeepToolbarInPage({});
}

}  // namespace designer
