// The main window's floating object toolbar kept with the window as it moves, shrinks or is
// minimised (the window manager leaves a tool window where it was shown), beside the plan piece
// it was shown for as that piece moves, beside the 3D piece once the view or the piece has moved
// and come to rest, and gone with the 3D pick it stood for.
#include "designer/Umain.h"

#include "designer/Uformpop.h"
#include "designer/Uformtoolbtn.h"
#include "designer/UpubfuntionKeys.h"

#include "platform/win/WindowHandle.h"

#include <QApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>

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
    std::optional<std::string> record = ShockwaveFlash1->SelectionRecord();
    // The change left the piece as it was (walls drawn, another piece edited) or took it away:
    // the user works elsewhere now.
    if (!area || !record || *record == toolbarPiece->record) {
        FormToolBtn->hide();
        return;
    }
    // In the panel's pixels: a move of the window moves the piece and the toolbar alike.
    const QPoint centre = Panel2D->mapFromGlobal(area->center());
    const QPoint shift = centre - toolbarPiece->centre;
    toolbarPiece = ToolbarPiece{centre, std::move(*record)};
    if (!shift.isNull())
        FormToolBtn->FollowView(shift, QRect(Panel2D->mapToGlobal(QPoint(0, 0)), Panel2D->size()));
}

void TFormMain::KeepToolbarBesideViewPiece(const std::string& place)
{
    if (!FormToolBtn || GetViewMode() != 3)
        return;
    if (GetKeyValue("Moving", place) == "1") {
        if (FormToolBtn->isVisible()) {
            FormToolBtn->hide();
            toolbarAwayFromPiece = true;
        }
        return;
    }
    int x = 0;
    int y = 0;
    const QWidget* view = platform::win::FindWidget(Exchange3d.D3dWindow);
    // Where the piece is not seen, the toolbar waits for a move that shows it again; so it does
    // while a dialog is open, which the toolbar would take the keyboard from.
    if (!toolbarAwayFromPiece || !TryStrToInt(GetKeyValue("X", place), x) || !TryStrToInt(GetKeyValue("Y", place), y)
        || !view || QApplication::activeModalWidget())
        return;
    toolbarAwayFromPiece = false;
    const QPoint pick = view->mapToGlobal(QPoint(x, y));
    FormToolBtn->ShowInView(pick + TFormToolBtn::BesidePick, QRect(Panel3D->mapToGlobal(QPoint(0, 0)), Panel3D->size()));
}

void TFormMain::ForgetViewPick()
{
    if (!FormToolBtn)
        return;
    const bool hadKeys = FormToolBtn->isActiveWindow();
    FormToolBtn->hide();
    FormToolBtn->SelectionText.clear();
    toolbarAwayFromPiece = false;
    // The details of the piece shown from the toolbar go with it.
    if (FormPop)
        FormPop->hide();
    if (hadKeys)
        FocusViewAfterToolbar();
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
