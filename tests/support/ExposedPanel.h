// A host panel shown on the X server for frame tests: placed near the screen's bottom-right
// corner, out of the way of other windows, and waited for until the server has exposed it.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tests::support {

// Shows `panel` at `size` with room for a panel of `room` (at least `size`) and 10 pixels to the
// screen's right and bottom edges. Waits up to 5 s; true when the panel was exposed by then.
[[nodiscard]] inline bool ShowExposedPanel(QWidget& panel, QSize size, QSize room = {})
{
    room = room.expandedTo(size);
    panel.resize(size);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    panel.move(screen.right() - room.width() - 10, screen.bottom() - room.height() - 10);
    panel.show();
    QElapsedTimer waited;
    waited.start();
    while (!(panel.windowHandle() && panel.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return panel.windowHandle() && panel.windowHandle()->isExposed();
}

}  // namespace tests::support
