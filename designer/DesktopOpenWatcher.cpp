// The watcher: a timer looks for the ends of the xdg-open children while any is running.
#include "designer/DesktopOpenWatcher.h"

#include <algorithm>

namespace designer {

DesktopOpenWatcher::DesktopOpenWatcher(std::function<void(const std::string& target)> failed, QObject* parent)
    : QObject(parent), failed(std::move(failed))
{
    timer.setInterval(200);
    connect(&timer, &QTimer::timeout, this, [this] { Check(); });
}

bool DesktopOpenWatcher::Open(const std::string& target)
{
    const std::optional<platform::process::ProcessId> child = platform::process::OpenWithDesktopWatched(target);
    if (!child)
        return false;
    openings.push_back({*child, target});
    timer.start();
    return true;
}

void DesktopOpenWatcher::Check()
{
    std::vector<std::string> notShown;
    std::erase_if(openings, [&notShown](const Opening& opening) {
        const std::optional<platform::process::RunResult> end = platform::process::EndOf(opening.child);
        if (end && !end->Succeeded())
            notShown.push_back(opening.target);
        return end.has_value();
    });
    if (openings.empty())
        timer.stop();
    // Told after the list is settled: the answer may open another document.
    for (const std::string& target : notShown)
        if (failed)
            failed(target);
}

}  // namespace designer
