// The main window's floating object toolbar kept with the window as it moves, shrinks or is
// minimised (the window manager leaves a tool window where it was shown), and beside the plan
// piece it was shown for as that piece moves.
#include "designer/Umain.h"

#include "designer/Uformtoolbtn.h"

#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>

namespace designer {

void TFormMain::KeepToolbarInView(QPoint shift)
{
    // The toolbar is made after the pages.
    if (!FormToolBtn)
        return;
    const QWidget* view = GetViewMode() == 3 ? Panel3D : Panel2D;
    FormToolBtn->FollowView(shift, QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
}

void TFormMain::KeepToolbarBesidePiece()
{
    if (!FormToolBtn || !toolbarPiece || !FormToolBtn->isVisible() || GetViewMode() != 2)
        return;
    const std::optional<QRect> area = ShockwaveFlash1->SelectionArea();
    if (!area)
        return;
    // In the panel's pixels: a move of the window moves the piece and the toolbar alike.
    const QPoint piece = Panel2D->mapFromGlobal(area->center());
    const QPoint shift = piece - *toolbarPiece;
    toolbarPiece = piece;
    if (!shift.isNull())
        FormToolBtn->FollowView(shift, QRect(Panel2D->mapToGlobal(QPoint(0, 0)), Panel2D->size()));
}

void TFormMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    KeepToolbarInView(event->pos() - event->oldPos());
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    KeepToolbarInView({});
}

void TFormMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !FormToolBtn)
        return;
    if (isMinimized())
        FormToolBtn->hide();
    else
        KeepToolbarInView({});
}

}  // namespace designer
