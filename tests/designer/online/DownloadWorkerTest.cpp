// The download worker against a loopback server that counts requests: each run ends in exactly
// one OnComplete or OnError after at most five attempts, progress counts the bytes in the file
// in whole blocks, a resume asks for the rest and appends it, a stop ends it at once, and a
// handler may drop the worker's last owner while it runs.
#include "designer/online/THttpGetThread.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/TempProgramFolder.h"

#include "platform/fs/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace designer::online {
namespace {

using tests::support::LoopbackServer;

// Repeats the digits 0 to 9, so the byte at position i is the digit i modulo 10. A lost, repeated
// or misplaced piece of a download then shows up as a difference in content or length.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('0' + i % 10);
    return bytes;
}

// What the handlers of one worker have seen. The two counters together show that a run ended once:
// one of them is 1 and the other 0.
struct Events {
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    std::vector<std::string> status;
    int complete = 0;
    int error = 0;
};

// Each route stands for one way a server can answer. The requests are logged with their Range
// header, which gives both the number of attempts and the point each resumed from.
class DownloadWorkerTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto& routes = server.Routes();
        // Copied into each handler, because this local is gone once SetUp returns. A request
        // without a Range header adds an empty string, so the size of ranges is still the number
        // of requests.
        const auto counted = [this](const httplib::Request& request) {
            const std::lock_guard lock(guard);
            ranges.push_back(request.get_header_value("Range"));
        };
        routes.Get("/file", [this, counted](const httplib::Request& request, httplib::Response& response) {
            counted(request);
            response.set_content(body, "application/octet-stream");
        });
        routes.Get("/missing", [counted](const httplib::Request& request, httplib::Response& response) {
            counted(request);
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        routes.Get("/empty", [counted](const httplib::Request& request, httplib::Response& response) {
            counted(request);
            response.set_content("", "application/octet-stream");
        });
        routes.Get("/chunked", [this, counted](const httplib::Request& request, httplib::Response& response) {
            counted(request);
            // Sends pieces of at most 700 bytes, which do not match the worker's blocks of 1024,
            // so the progress has to follow the blocks and not the pieces.
            response.set_chunked_content_provider("application/octet-stream",
                                                  [this](std::size_t offset, httplib::DataSink& sink) {
                                                      // Reached once all 3000 bytes are out; done ends the
                                                      // answer cleanly, which is the one sign of
                                                      // completeness when no length was announced.
                                                      if (offset >= body.size()) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      return sink.write(body.data() + offset,
                                                                        std::min<std::size_t>(700, body.size() - offset));
                                                  });
        });
        // Every answer breaks off at byte 1500 of the file.
        routes.Get("/cut-at", [this, counted](const httplib::Request& request, httplib::Response& response) {
            counted(request);
            response.set_content_provider(body.size(), "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              // Returning false drops the connection although the
                                              // full length was announced. The offset counts from
                                              // the start of the file, so a request resumed at
                                              // 1500 gets no byte at all and can never finish.
                                              if (offset >= 1500)
                                                  return false;
                                              return sink.write(body.data() + offset, 1500 - offset);
                                          });
        });
        // Breaks off at byte 1500, is busy once, then serves the file.
        routes.Get("/flaky", [this, counted](const httplib::Request& request, httplib::Response& response) {
            counted(request);
            // Counts this request too, since it was logged just above, so the first one sees 1.
            // The log must be empty when a case starts. Ranges takes the mutex itself, which the
            // logging has already released.
            const std::size_t seen = Ranges().size();
            if (seen == 1) {
                response.set_content_provider(body.size(), "application/octet-stream",
                                              [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                  return offset < 1500 && sink.write(body.data(), 1500);
                                              });
            } else if (seen == 2) {
                response.status = 503;
                response.set_content("busy", "text/plain");
            } else {
                response.set_content(body, "application/octet-stream");
            }
        });
        // Every answer breaks off after 1500 bytes of its own.
        routes.Get("/cut-each", [this, counted](const httplib::Request& request, httplib::Response& response) {
            counted(request);
            // Shared, because the provider is copied and then called several times for one answer;
            // -1 means that the first offset is not known yet.
            auto start = std::make_shared<std::int64_t>(-1);
            response.set_content_provider(body.size(), "application/octet-stream",
                                          [this, start](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              if (*start < 0)
                                                  *start = static_cast<std::int64_t>(offset);
                                              // Bytes sent in this answer, measured from where it
                                              // began. The first answer covers 0 to 1500; one
                                              // resumed at 1500 starts at 0 again here and gets as
                                              // far as 3000, the end of the file.
                                              const std::size_t sent = offset - static_cast<std::size_t>(*start);
                                              if (sent >= 1500)
                                                  return false;
                                              // Bounded by the length asked for as well, so that
                                              // nothing is written past the requested range.
                                              return sink.write(body.data() + offset, std::min(length, 1500 - sent));
                                          });
        });
        ASSERT_TRUE(server.Start());
    }

    // Builds a worker whose handlers count into events. They hold a reference, so events must be
    // declared before the worker and outlive its run. The index 7 is checked in each counting
    // handler to show that it is passed through.
    std::shared_ptr<THttpGetThread> MakeWorker(const std::string& path, const std::string& outFile, Events& events)
    {
        auto worker = std::make_shared<THttpGetThread>(nullptr);
        worker->URL = server.Url(path);
        worker->OutFileName = outFile;
        worker->Index = 7;
        worker->OnProgress = [&events](QObject*, std::int64_t position, std::int64_t max, int index) {
            EXPECT_EQ(index, 7);
            events.progress.emplace_back(position, max);
        };
        worker->OnComplete = [&events](QObject*, int index) {
            EXPECT_EQ(index, 7);
            ++events.complete;
        };
        worker->OnError = [&events](QObject*, int code, int index) {
            // The error code is 0 for each failure tested here, so callers learn that a download
            // failed but not why.
            EXPECT_EQ(code, 0);
            EXPECT_EQ(index, 7);
            ++events.error;
        };
        worker->OnStatusText = [&events](QObject*, const std::string& text, int) { events.status.push_back(text); };
        return worker;
    }

    std::vector<std::string> Ranges()
    {
        const std::lock_guard lock(guard);
        return ranges;
    }

    tests::support::TempProgramFolder folder;
    // Not a multiple of 1024: two full blocks and a last one of 952 bytes, which makes the short
    // block at the end visible in the progress.
    const std::string body = Pattern(3000);
    std::mutex guard;
    std::vector<std::string> ranges;
    // Last, so that it stops first: a size probe breaks off while the server is still writing
    // from the members above.
    LoopbackServer server;
};

TEST_F(DownloadWorkerTest, EachAnswerEndsInOneEvent)
{
    using Progress = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // One kind of answer with the requests it takes, the event it ends in, its progress and the
    // bytes left in the file.
    struct Case {
        const char* path;
        std::size_t requests;
        bool completes;
        Progress progress;
        std::string file;
    };
    const Case cases[] = {
        {"/file", 1, true, {{1024, 3000}, {2048, 3000}, {3000, 3000}}, body},
        // An error page is no file, however often it is fetched; the last one stays behind.
        {"/missing", 5, false, Progress(5, {8, -1}), "not here"},
        {"/empty", 1, true, {}, ""},
        // No length announced: the clean end of the answer completes it.
        {"/chunked", 1, true, {{1024, -1}, {2048, -1}, {3000, -1}}, body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The log is shared by all cases, so it is emptied to make the count below that of one
        // run.
        ranges.clear();
        Events events;
        const std::string out = folder.Path().string() + "/out.bin";
        const auto worker = MakeWorker(c.path, out, events);
        // Runs the worker to its end before returning, so the results can be checked without
        // waiting.
        RunWorkerInline(*worker);
        EXPECT_EQ(Ranges().size(), c.requests);
        EXPECT_EQ(events.complete, c.completes ? 1 : 0);
        EXPECT_EQ(events.error, c.completes ? 0 : 1);
        EXPECT_EQ(worker->Successed(), c.completes);
        // For the missing page that is five times 8 bytes, the length of "not here", with -1 as
        // the unknown total.
        EXPECT_EQ(events.progress, c.progress);
        // The question mark stands for no file, so the empty answer must leave an empty file and
        // not none.
        EXPECT_EQ(platform::fs::ReadFile(out).value_or("?"), c.file);
    }
}

TEST_F(DownloadWorkerTest, ASizeProbeReadsOnlyTheAnnouncedLength)
{
    // The probe gives -1 both for an error page, although that page has a length of its own, and
    // for an answer without an announced length.
    const std::pair<const char*, std::int64_t> cases[] = {{"/file", 3000}, {"/missing", -1}, {"/chunked", -1}};
    for (const auto& [path, size] : cases) {
        Events events;
        const auto worker = MakeWorker(path, folder.Path().string() + "/probe.bin", events);
        EXPECT_EQ(worker->ProbeFileSize(), size) << path;
        // A probe is not a run: it reports through its return value and raises neither final
        // event.
        EXPECT_EQ(events.complete + events.error, 0);
        // The output name is set but must not be created, or a probe would leave an empty file
        // behind.
        EXPECT_FALSE(platform::fs::Exists(folder.Path().string() + "/probe.bin"));
    }
}

TEST_F(DownloadWorkerTest, AResumeAsksForTheRestAndAppendsIt)
{
    // The Range headers are listed in order, so a case fixes how many attempts are made and where
    // each one starts.
    struct Case {
        const char* path;
        bool fromBreakpoint;
        std::vector<std::string> ranges;
        bool completes;
        std::string file;
    };
    // The first answer leaves 1500 bytes, at positions 0 to 1499, so the rest begins at 1500.
    const std::string resume = "bytes=1500-";
    const Case cases[] = {
        {"/cut-at", false, std::vector<std::string>(5, ""), false, body.substr(0, 1500)},
        {"/cut-at", true, {"", resume, resume, resume, resume}, false, body.substr(0, 1500)},
        {"/cut-each", true, {"", resume}, true, body},
        // The error page between is not taken for the start of the file.
        {"/flaky", true, {"", resume, ""}, true, body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.fromBreakpoint ? " resumed" : ""));
        ranges.clear();
        Events events;
        const std::string out = folder.Path().string() + "/part.bin";
        (void)platform::fs::DeleteFile(out);
        const auto worker = MakeWorker(c.path, out, events);
        // When this is off, each attempt starts anew without a Range header; when it is on, the
        // bytes already in the file decide the start.
        worker->FromBreakpoint = c.fromBreakpoint;
        RunWorkerInline(*worker);
        // For the busy server the third header is empty again: after the error page the worker
        // starts over in place of adding to it.
        EXPECT_EQ(Ranges(), c.ranges);
        EXPECT_EQ(events.complete + events.error, 1);
        EXPECT_EQ(events.complete, c.completes ? 1 : 0);
        // In the cut-at cases the file still ends at 1500 bytes after five attempts, so nothing
        // was appended twice.
        EXPECT_EQ(platform::fs::ReadFile(out).value_or("?"), c.file);
        if (c.completes) {
            // Positions count the bytes in the file, the resumed ones included.
            EXPECT_EQ(events.progress.back(), (std::pair<std::int64_t, std::int64_t>{3000, 3000}));
            EXPECT_EQ(worker->GetBytes(), 3000);
        }
    }
}

TEST_F(DownloadWorkerTest, AStopOrAnUnwritableFileEndsInOneError)
{
    Events stopped;
    const std::string out = folder.Path().string() + "/stopped.bin";
    auto worker = MakeWorker("/file", out, stopped);
    int pumps = 0;
    worker->PumpEvents = [&pumps] { ++pumps; };
    // Replaces the handler that MakeWorker set, so that the stop is asked for from inside the
    // first progress report.
    worker->OnProgress = [&](QObject*, std::int64_t position, std::int64_t, int) {
        stopped.progress.emplace_back(position, 0);
        worker->StopRequested = true;
    };
    RunWorkerInline(*worker);
    // A stop is not an attempt that failed: no second request follows.
    EXPECT_EQ(Ranges().size(), 1u);
    EXPECT_EQ(stopped.progress.size(), 1u);
    EXPECT_EQ(stopped.error, 1);
    EXPECT_EQ(stopped.complete, 0);
    EXPECT_GE(pumps, 2);  // before the written block and before the refused one
    // One block was written before the stop was seen, and it stays in the file.
    EXPECT_EQ(platform::fs::FileSize(out).value_or(0), 1024u);

    ranges.clear();
    Events unwritable;
    // The folder does not exist, so the file cannot be created, whatever the server would answer.
    const auto lost = MakeWorker("/file", folder.Path().string() + "/no such folder/out.bin", unwritable);
    RunWorkerInline(*lost);
    // Creating the file is tried five times like a download, each with its own status text, but
    // with one error at the end.
    EXPECT_EQ(std::count(unwritable.status.begin(), unwritable.status.end(), "Error：FileCreate"), 5);
    EXPECT_EQ(unwritable.error, 1);
    // The file is created before the server is asked, so no request was made.
    EXPECT_TRUE(Ranges().empty());
}

TEST_F(DownloadWorkerTest, AHandlerMayDropTheRunningWorker)
{
    Events events;
    auto owner = MakeWorker("/file", folder.Path().string() + "/dropped.bin", events);
    // A plain reference for use after owner is reset; it does not keep the worker alive.
    THttpGetThread& worker = *owner;
    worker.OnProgress = [&](QObject*, std::int64_t position, std::int64_t, int) {
        events.progress.emplace_back(position, 0);
        // True in the first call only, as the reset below empties owner, so the nested download
        // cannot start twice.
        if (owner) {
            // A second download from inside the first one's handler, then the window lets go.
            Events inner;
            const auto second = MakeWorker("/empty", folder.Path().string() + "/inner.bin", inner);
            // A worker runs to completion inside another one's handler, so runs must not share
            // state.
            RunWorkerInline(*second);
            EXPECT_EQ(inner.complete, 1);
            // Set before the reset, because afterwards owner no longer leads to the worker.
            owner->StopRequested = true;
            owner.reset();
        }
    };
    // The test's last reference goes away during this call, so the run has to keep the worker, and
    // with it the handler being executed, until it returns.
    RunWorkerInline(worker);
    // The final event still arrives after the owner is gone, and it is an error because of the
    // stop.
    EXPECT_EQ(events.error, 1);
    EXPECT_EQ(events.progress.size(), 1u);
}

TEST(DownloadPercent, GuardsUnknownSizesAndLargeFiles)
{
    struct Case {
        std::int64_t position, max;
        int percent;
    };
    // A total of -1 or 0 gives 0 and avoids a division by zero. At 30,000,000 a product with 100
    // is 3,000,000,000, too large for a signed 32-bit number. The last case would be 125 and is
    // held at 100.
    const Case cases[] = {{0, -1, 0}, {1500, -1, 0}, {5, 0, 0}, {1500, 3000, 50}, {3000, 3000, 100},
                          {30'000'000, 40'000'000, 75}, {5'000'000'000, 4'000'000'000, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(DownloadPercent(c.position, c.max), c.percent) << c.position << " of " << c.max;
}

}  // namespace
}  // namespace designer::online
