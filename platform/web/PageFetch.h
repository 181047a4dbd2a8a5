// Fetching a page without a browser: a GET or a POST with the browser's extra headers, its
// answer as UTF-8 text (GBK pages converted), on a thread of its own when asked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class QObject;

namespace platform::web {

struct PageRequest {
    std::string url;
    std::string headers;  // "Name: value" lines ended by CR LF; Content-Type among them
    std::string body;
    bool post = false;
};

struct PageAnswer {
    bool answered = false;  // false: not reachable (error says why)
    long status = 0;
    std::string url;        // where the answer came from, after redirects
    std::string html;
    std::string error;
};

// `stopped` (when given) is asked while the request runs; true abandons it with no answer.
[[nodiscard]] PageAnswer FetchPage(const PageRequest& request, std::function<bool()> stopped = {});

// Fetches off the GUI thread; `done` runs later on the GUI thread, and not at all once
// `context` has been destroyed. Needs a QCoreApplication; its end stops the fetches still
// running and waits for their threads, so none outlives it.
void FetchPageAsync(QObject* context, PageRequest request, std::function<void(PageAnswer)> done);

// Fetches started by FetchPageAsync whose answer has not reached the GUI thread yet.
[[nodiscard]] std::size_t FetchesInFlight();

}  // namespace platform::web
