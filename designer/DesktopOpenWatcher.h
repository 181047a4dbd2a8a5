// Documents and addresses opened with the desktop's program (xdg-open), whose failure is told:
// xdg-open ends with a failure when no program can show the target, and that comes later than
// its start, so its end is looked for while the program goes on.
#pragma once

#include "platform/process/Process.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace designer {

class DesktopOpenWatcher : public QObject {
public:
    // `failed` gets each target that no program could show.
    DesktopOpenWatcher(std::function<void(const std::string& target)> failed, QObject* parent);

    // Starts opening the target; false when xdg-open cannot even start or the target is missing.
    bool Open(const std::string& target);

private:
    void Check();

    struct Opening {
        platform::process::ProcessId child;
        std::string target;
    };
    std::vector<Opening> openings;
    QTimer timer;
    std::function<void(const std::string& target)> failed;
};

}  // namespace designer
