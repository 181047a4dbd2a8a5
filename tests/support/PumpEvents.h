#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace tests::support {

// Runs the event loop for a while, so timers, paints and the library's posts happen.
inline void PumpEvents(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the event loop until `done` holds and answers whether it does. The limit only ends a test
// whose event never comes: it is far above what a busy machine needs, so no test fails for load.
inline bool PumpUntil(const std::function<bool()>& done, int limitMilliseconds = 120000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMilliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Takes frames with `grab` (which repaints and lets the events run before it grabs) until `done`
// holds for one, and answers the last. The limit is only a guard against a hang, as in PumpUntil.
inline QImage GrabUntil(const std::function<QImage()>& grab, const std::function<bool(const QImage&)>& done,
                        int limitMilliseconds = 120000)
{
    QElapsedTimer waited;
    waited.start();
    QImage frame;
    do
        frame = grab();
    while (!done(frame) && waited.elapsed() < limitMilliseconds);
    return frame;
}

// The widget's window as the X server shows it once the widget has painted again: the server
// shows a paint a little after it, so this is the `grab` of GrabUntil for a plain widget.
inline QImage RepaintedFrame(QWidget& widget)
{
    widget.repaint();
    QGuiApplication::sync();
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    return widget.screen()->grabWindow(widget.winId()).toImage();
}

// Runs the event loop until the window server shows the widget.
inline bool PumpUntilExposed(const QWidget& widget)
{
    return PumpUntil([&widget] { return widget.windowHandle() && widget.windowHandle()->isExposed(); });
}

}  // namespace tests::support
