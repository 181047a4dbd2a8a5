#pragma once

#include <QApplication>
#include <QElapsedTimer>

namespace tests::support {

// Runs the event loop for a while, so timers, paints and the library's posts happen.
inline void PumpEvents(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace tests::support
