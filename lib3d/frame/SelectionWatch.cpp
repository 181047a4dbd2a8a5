// The posted object followed from frame to frame: a move told at once, its end after a quiet spell.
#include "lib3d/frame/SelectionWatch.h"

#include <QTimer>

namespace lib3d {

namespace {

// Longer than the steps of a held view button, a held arrow key or a spun wheel are apart, so
// that a motion rests once, at its end.
constexpr int QuietMilliseconds = 300;

std::unique_ptr<QTimer> MakeSingleShot(int milliseconds, std::function<void()> handler)
{
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(handler));
    return timer;
}

}  // namespace

SelectionWatch::SelectionWatch(std::function<void()> moved, std::function<void()> atRest)
    : soon(MakeSingleShot(0, std::move(moved))),
      rest(MakeSingleShot(QuietMilliseconds, [this, atRest = std::move(atRest)] {
          moving = false;
          atRest();
      }))
{
}

SelectionWatch::~SelectionWatch() = default;

void SelectionWatch::FrameShows(std::optional<irr::core::position2di> now, bool fresh)
{
    if (fresh) {
        place = now;
        moving = false;
        soon->stop();
        rest->stop();
        return;
    }
    if (now == place)
        return;
    place = now;
    if (!moving) {
        moving = true;
        soon->start();
    }
    rest->start();
}

void SelectionWatch::WaitLonger()
{
    moving = true;
    rest->start();
}

}  // namespace lib3d
