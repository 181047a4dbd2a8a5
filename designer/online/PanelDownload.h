// One download under a window's own progress panel (the new-design wizard's and the web page
// window's): the panel shows with the first block, its bar follows the bytes, and a stop ends the
// download before its next block. Run returns when the file has ended.
#pragma once

#include "designer/online/THttpGetThread.h"

#include <functional>
#include <memory>
#include <string>

class QObject;
class QProgressBar;
class QWidget;

namespace designer::online {

class PanelDownload {
public:
    PanelDownload(QWidget* panel, QProgressBar* bar) : panel(panel), bar(bar) {}

    enum class Outcome { Complete, Failed, Stopped };

    // Deletes `file` first; the program folder `appDir` is the current folder meanwhile.
    Outcome Run(QObject* owner, const std::string& appDir, const std::string& url, const std::string& file, int index);
    // The running download ends as Stopped; the panel hides.
    void Stop();
    [[nodiscard]] bool Running() const { return worker && worker->Running(); }

    // Runs once per event pump of the worker (tests step in); none: the worker's own.
    std::function<void()> WorkerPump;

private:
    QWidget* panel;
    QProgressBar* bar;
    std::shared_ptr<THttpGetThread> worker;
};

}  // namespace designer::online
