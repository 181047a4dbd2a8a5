// Fetches still running when the application ends: the end stops them and waits for their
// threads, so none runs on into the program's exit, and no answer is handed on after it.
#include "platform/web/PageFetch.h"

#include "tests/support/LoopbackServer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace platform::web {
namespace {

using tests::support::LoopbackServer;

std::size_t ThreadCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

TEST(PageFetchAtExit, TheApplicationsEndStopsAndJoinsTheRunningFetches)
{
    // The page answers only when the test lets it, long after the application has ended.
    std::mutex guard;
    std::condition_variable changed;
    int arrived = 0;
    bool released = false;
    bool unanswered = false;  // the application's end waited for the answer: the fetch was not stopped
    LoopbackServer server;
    server.Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(guard);
        ++arrived;
        changed.notify_all();
        // Far above any machine's load; only a fetch that is never stopped gets here.
        unanswered = !changed.wait_for(lock, std::chrono::seconds(60), [&] { return released; });
        response.set_content("late", "text/plain");
    });
    server.Routes().Get("/ready", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ready", "text/plain");
    });
    ASSERT_TRUE(server.Start());
    // The server's worker threads exist once it has answered.
    ASSERT_EQ(FetchPage({server.Url("/ready"), {}, {}, false}).html, "ready");

    int argc = 1;
    char name[] = "page_fetch_exit";
    char* argv[] = {name, nullptr};
    const std::size_t before = ThreadCount();
    int answered = 0;
    {
        QCoreApplication application(argc, argv);
        QObject context;
        for (int i = 0; i < 2; ++i)
            FetchPageAsync(&context, {server.Url("/slow"), {}, {}, false}, [&answered](PageAnswer) { ++answered; });
        EXPECT_EQ(FetchesInFlight(), 2u);
        std::unique_lock lock(guard);
        changed.wait(lock, [&] { return arrived == 2; });
    }
    EXPECT_EQ(ThreadCount(), before);
    EXPECT_EQ(FetchesInFlight(), 0u);
    EXPECT_EQ(answered, 0);
    {
        const std::lock_guard lock(guard);
        EXPECT_FALSE(unanswered);
        released = true;
    }
    changed.notify_all();
}

}  // namespace
}  // namespace platform::web
