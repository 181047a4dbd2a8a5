// Pages fetched with platform/net; answers handed back to the GUI thread.
#include "platform/web/PageFetch.h"

#include "platform/net/Http.h"
#include "platform/text/EncodingGuess.h"

#include <QCoreApplication>
#include <QPointer>

#include <list>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

namespace platform::web {

namespace {

// The service's pages are GBK; a page in UTF-8 is taken as such. Bytes that are neither are kept
// as they came (the view shows what it can of them).
std::string PageText(std::string bytes)
{
    text::Converted page = text::GbkOrUtf8ToUtf8(bytes);
    return page.ok() ? std::move(page.text) : std::move(bytes);
}

// The fetches of FetchPageAsync. A thread left running past the application would race its
// destruction and the program's exit, so the application's end stops and joins them all.
struct Fetch {
    std::jthread thread;
    bool finished = false;  // its answer handed on or dropped; the thread is about to end
};

struct Fetches {
    std::mutex mutex;
    std::list<Fetch> running;
    std::size_t inFlight = 0;
    QCoreApplication* application = nullptr;  // the one whose end stops them
};

Fetches& RunningFetches()
{
    static Fetches fetches;
    return fetches;
}

void StopFetches()
{
    Fetches& fetches = RunningFetches();
    std::list<Fetch> ending;
    {
        const std::lock_guard lock(fetches.mutex);
        for (Fetch& fetch : fetches.running)
            fetch.thread.request_stop();
        ending.swap(fetches.running);
        fetches.application = nullptr;
    }
    ending.clear();  // joins
    const std::lock_guard lock(fetches.mutex);
    fetches.inFlight = 0;  // answers still queued die with the application
}

}  // namespace

PageAnswer FetchPage(const PageRequest& request, std::function<bool()> stopped)
{
    net::HttpOptions options;
    options.stopped = std::move(stopped);
    std::string contentType = "application/x-www-form-urlencoded";
    std::size_t start = 0;
    while (start < request.headers.size()) {
        std::size_t end = request.headers.find("\r\n", start);
        if (end == std::string::npos)
            end = request.headers.size();
        const std::string line = request.headers.substr(start, end - start);
        start = end + 2;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (line.compare(0, colon, "Content-Type") == 0)
            contentType = value;
        else
            options.headers.push_back(line);
    }
    net::HttpResult result = request.post ? net::Post(request.url, request.body, contentType, options)
                                          : net::Get(request.url, options);
    PageAnswer answer;
    answer.answered = result.answered;
    answer.status = result.status;
    answer.url = result.answered ? result.finalUrl : request.url;
    answer.html = PageText(std::move(result.body));
    answer.error = result.error;
    return answer;
}

void FetchPageAsync(QObject* context, PageRequest request, std::function<void(PageAnswer)> done)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;  // no GUI thread to answer on
    Fetches& fetches = RunningFetches();
    const std::lock_guard lock(fetches.mutex);
    if (fetches.application != application) {
        fetches.application = application;
        qAddPostRoutine(StopFetches);
    }
    std::erase_if(fetches.running, [](const Fetch& fetch) { return fetch.finished; });
    Fetch& fetch = fetches.running.emplace_back();
    ++fetches.inFlight;
    QPointer<QObject> guard(context);
    fetch.thread = std::jthread([&fetches, &fetch, guard, request = std::move(request),
                                 done = std::move(done)](const std::stop_token& stop) mutable {
        PageAnswer answer = FetchPage(request, [&stop] { return stop.stop_requested(); });
        const std::lock_guard lock(fetches.mutex);
        fetch.finished = true;
        if (stop.stop_requested()) {
            --fetches.inFlight;
            return;  // the application is ending
        }
        // Posted to the application object, which outlives every window; the guard is read there.
        QMetaObject::invokeMethod(
            fetches.application,
            [&fetches, guard, answer = std::move(answer), done = std::move(done)]() mutable {
                {
                    const std::lock_guard lock(fetches.mutex);
                    --fetches.inFlight;
                }
                if (guard)
                    done(std::move(answer));
            },
            Qt::QueuedConnection);
    });
}

std::size_t FetchesInFlight()
{
    Fetches& fetches = RunningFetches();
    const std::lock_guard lock(fetches.mutex);
    return fetches.inFlight;
}

}  // namespace platform::web
