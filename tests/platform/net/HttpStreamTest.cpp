// Streamed GETs and the caps on answers: bodies arrive in whole blocks whatever pieces the
// connection delivers, a range is asked for as "bytes=N-", a handler can end the transfer, a
// broken connection is no complete answer, and no answer, buffered or streamed, grows past its
// cap (an endless answer is cut off while memory stays flat).
#include "platform/net/Http.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <vector>

namespace {

using namespace platform::net;
using tests::support::LoopbackServer;

std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HttpStreamTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto& routes = server.Routes();
        routes.Get("/file", [this](const httplib::Request& request, httplib::Response& response) {
            lastRange = request.get_header_value("Range");
            response.set_content(body, "application/octet-stream");
        });
        // Sent in pieces of 700 bytes without a length.
        routes.Get("/chunked", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= body.size()) {
                    sink.done();
                    return true;
                }
                return sink.write(body.data() + offset, std::min<std::size_t>(700, body.size() - offset));
            });
        });
        // Announces the whole body and breaks off after 1500 bytes.
        routes.Get("/broken", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(body.size(), "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset >= 1500)
                                                  return false;
                                              return sink.write(body.data(), 1500);
                                          });
        });
        // Never ends while the client reads.
        routes.Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream",
                                                  [this](std::size_t, httplib::DataSink& sink) {
                                                      static const std::string block(64 * 1024, 'x');
                                                      sentBytes += block.size();
                                                      return sink.write(block.data(), block.size());
                                                  });
        });
        ASSERT_TRUE(server.Start());
    }

    const std::string body = Pattern(3000);
    std::string lastRange;
    std::atomic<std::uint64_t> sentBytes{0};
    // Last, so that it stops first: a client that broke off leaves the server still writing
    // from the members above.
    LoopbackServer server;
};

struct Collected {
    std::vector<std::size_t> blocks;
    std::string bytes;
    long status = 0;
    std::int64_t length = -2;
};

StreamHandlers Collect(Collected& into)
{
    StreamHandlers handlers;
    handlers.OnAnswer = [&into](long status, std::int64_t length) {
        into.status = status;
        into.length = length;
        return true;
    };
    handlers.OnBlock = [&into](std::string_view block) {
        into.blocks.push_back(block.size());
        into.bytes.append(block);
        return true;
    };
    return handlers;
}

TEST_F(HttpStreamTest, BodiesArriveInWholeBlocks)
{
    struct Case {
        const char* path;
        std::int64_t length;
    };
    for (const Case& c : {Case{"/file", 3000}, Case{"/chunked", -1}}) {
        SCOPED_TRACE(c.path);
        Collected got;
        const StreamResult result = GetStream(server.Url(c.path), Collect(got));
        EXPECT_TRUE(result.complete) << result.error;
        EXPECT_EQ(got.status, 200);
        EXPECT_EQ(got.length, c.length);
        EXPECT_EQ(got.blocks, (std::vector<std::size_t>{1024, 1024, 952}));
        EXPECT_EQ(got.bytes, body);
        EXPECT_EQ(result.received, 3000u);
    }
}

TEST_F(HttpStreamTest, ARangeAsksForTheRestOfTheFile)
{
    Collected got;
    StreamOptions options;
    options.rangeFrom = 1000;
    const StreamResult result = GetStream(server.Url("/file"), Collect(got), options);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(lastRange, "bytes=1000-");
    EXPECT_EQ(got.status, 206);
    EXPECT_EQ(got.length, 2000);
    EXPECT_EQ(got.bytes, body.substr(1000));
}

TEST_F(HttpStreamTest, AHandlerOrABrokenConnectionLeavesItIncomplete)
{
    Collected got;
    StreamHandlers stopping = Collect(got);
    stopping.OnBlock = [&got](std::string_view block) {
        got.blocks.push_back(block.size());
        return false;
    };
    const StreamResult stopped = GetStream(server.Url("/file"), stopping);
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(got.blocks.size(), 1u);

    Collected partial;
    const StreamResult broken = GetStream(server.Url("/broken"), Collect(partial));
    EXPECT_TRUE(broken.answered);
    EXPECT_FALSE(broken.complete);
    EXPECT_FALSE(broken.stopped);
    EXPECT_EQ(partial.bytes, body.substr(0, 1500));
}

// GCC tells AddressSanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

TEST_F(HttpStreamTest, EndlessAnswersStopAtTheirCap)
{
    const long before = PeakKilobytes();
    const HttpResult buffered = Get(server.Url("/endless"));
    EXPECT_FALSE(buffered.answered);
    EXPECT_NE(buffered.error.find("larger than"), std::string::npos) << buffered.error;
    EXPECT_TRUE(buffered.body.empty());

    StreamOptions capped;
    capped.maxBytes = 8 << 20;
    std::uint64_t streamed = 0;
    StreamHandlers counting;
    counting.OnBlock = [&streamed](std::string_view block) {
        streamed += block.size();
        return true;
    };
    const StreamResult stream = GetStream(server.Url("/endless"), counting, capped);
    EXPECT_FALSE(stream.complete);
    EXPECT_LE(streamed, capped.maxBytes);
    EXPECT_NE(stream.error.find("larger than"), std::string::npos) << stream.error;

    const long after = PeakKilobytes();
    std::printf("endless answer: %llu bytes sent by the server, peak memory %ld KB -> %ld KB\n",
                static_cast<unsigned long long>(sentBytes.load()), before, after);
    // The buffered cap is 16 MiB; what the server pushed beyond it was never held. (Under
    // AddressSanitizer freed blocks stay in its quarantine, so the peak says nothing there.)
#ifndef UNDER_ADDRESS_SANITIZER
    EXPECT_LT(after - before, 64L * 1024);
#endif
}

}  // namespace
