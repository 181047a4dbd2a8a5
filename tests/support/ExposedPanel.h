// A host panel shown on the X server for frame tests: placed near the screen's bottom-right
// corner, out of the way of other windows, and waited for until the server has exposed it.
#pragma once

#include "tests/support/PumpEvents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tests::support {

// Shows `panel` at `size` with room for a panel of `room` (at least `size`) and 10 pixels to the
// screen's right and bottom edges. True once the server has exposed it (false only on a hang).
[[nodiscard]] inline bool ShowExposedPanel(QWidget& panel, QSize size, QSize room = {})
{
    room = room.expandedTo(size);
    panel.resize(size);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    panel.move(screen.right() - room.width() - 10, screen.bottom() - room.height() - 10);
    panel.show();
    return PumpUntilExposed(panel);
}

}  // namespace tests::support
