// Requests against a loopback server: the answer's status, body and final address arrive as
// sent, redirects are followed (those of a post with a password only within its origin), POST
// bodies and query bytes arrive unchanged, and addresses of other schemes or unreachable peers
// give no answer.
#include "platform/net/Http.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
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
        routes.Post("/login", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string to = request.get_param_value("to");
            response.set_redirect(to == "self" ? "/form" : other.Url("/collect"), 307);
        });
        routes.Get("/download", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(other.Url("/collect"));
        });
        other.Routes().Get("/collect", [this](const httplib::Request&, httplib::Response& response) {
            ++otherHits;
            response.set_content("file", "text/plain");
        });
        other.Routes().Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
            ++otherHits;
            response.set_content(request.body, "text/plain");
        });
        ASSERT_TRUE(other.Start());
        ASSERT_TRUE(server.Start());
    }

    std::atomic<int> otherHits{0};
    // Last: they stop before the counter their answers write. `other` is another origin (port).
    LoopbackServer other;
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

// A post that carries a password follows a redirect only within its origin; other requests
// follow one to another http origin as before.
TEST_F(HttpTest, CredentialPostsFollowRedirectsOnlyWithinTheirOrigin)
{
    HttpOptions credentials;
    credentials.credentials = true;
    const HttpResult away = Post(server.Url("/login"), "to=away&password=secret", "application/x-www-form-urlencoded",
                                 credentials);
    EXPECT_FALSE(away.answered);
    EXPECT_EQ(away.error, "redirect to another site refused");
    EXPECT_EQ(otherHits, 0);

    const HttpResult self = Post(server.Url("/login"), "to=self&password=secret", "application/x-www-form-urlencoded",
                                 credentials);
    ASSERT_TRUE(self.answered) << self.error;
    EXPECT_EQ(self.body, "application/x-www-form-urlencoded|to=self&password=secret");
    EXPECT_EQ(self.finalUrl, server.Url("/form"));

    const HttpResult download = Get(server.Url("/download"));
    ASSERT_TRUE(download.answered) << download.error;
    EXPECT_EQ(download.body, "file");
    EXPECT_EQ(otherHits, 1);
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
