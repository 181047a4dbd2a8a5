// Requests against a loopback server: the answer's status, body and final address arrive as
// sent, redirects are followed, POST bodies and query bytes arrive unchanged, and addresses of
// other schemes or unreachable peers give no answer.
#include "platform/net/Http.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace platform::net;
using tests::support::LoopbackServer;

class HttpTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto& routes = server.Routes();
        routes.Get("/page", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("q=" + request.get_param_value("q"), "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("gone", "text/plain");
        });
        routes.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/page?q=after");
        });
        routes.Get("/bare", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/page?");
        });
        routes.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        ASSERT_TRUE(server.Start());
    }

    LoopbackServer server;
};

TEST_F(HttpTest, AnswersCarryStatusBodyAndFinalAddress)
{
    struct Case {
        const char* path;
        long status;
        const char* body;
        const char* finalPath;
    };
    const Case cases[] = {
        {"/page?q=1", 200, "q=1", "/page?q=1"},
        {"/missing", 404, "gone", "/missing"},
        {"/moved", 200, "q=after", "/page?q=after"},
        // The address as the server wrote it, an empty query included.
        {"/bare", 200, "q=", "/page?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResult result = Get(server.Url(c.path));
        ASSERT_TRUE(result.answered) << result.error;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        EXPECT_EQ(result.finalUrl, server.Url(c.finalPath));
    }
}

TEST_F(HttpTest, PercentEncodedQueryBytesArriveWhole)
{
    const std::string value = "a&b#=\xC3\xDC";  // GBK bytes after the reserved characters
    const HttpResult result = Get(server.Url("/page?q=" + PercentEncode(value)));
    ASSERT_TRUE(result.answered);
    EXPECT_EQ(result.body, "q=" + value);
    EXPECT_EQ(PercentEncode("aZ09-._~ &"), "aZ09-._~%20%26");
}

TEST_F(HttpTest, PostSendsTheBodyAsGiven)
{
    const HttpResult result = Post(server.Url("/form"), "Qv3dVersion=100&x=%20");
    ASSERT_TRUE(result.answered);
    EXPECT_EQ(result.body, "application/x-www-form-urlencoded|Qv3dVersion=100&x=%20");
}

TEST(HttpRefusals, OtherSchemesAndUnreachablePeersGiveNoAnswer)
{
    HttpOptions quick;
    quick.connectTimeout = std::chrono::milliseconds(2000);
    quick.timeout = std::chrono::milliseconds(3000);
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://127.0.0.1:1/none", "not a url"}) {
        SCOPED_TRACE(url);
        const HttpResult result = Get(url, quick);
        EXPECT_FALSE(result.answered);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.body.empty());
    }
}

}  // namespace
