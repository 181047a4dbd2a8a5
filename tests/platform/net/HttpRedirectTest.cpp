// Redirects of a request with a password go on only to the address's own scheme, host and port,
// the Location read as libcurl reads it: nothing reaches another host, port or scheme, whatever
// form the Location takes. Other requests follow redirects across hosts, and their final address
// names the host that answered.
#include "platform/net/Http.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestCertificate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform::net;
using tests::support::LoopbackServer;
using tests::support::TestCertificate;

// Sent as the body of the posts. The servers log bodies, so the expected visits show exactly where
// the password went.
const std::string LoginForm = "user=u&password=secret";

// The certificate and its file are made once for the whole suite, while the servers and their log
// belong to a single test.
class HttpRedirectTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both addresses are in the certificate, so a request to the far https server can't fail
        // over its name, and a refusal there has to come from the redirect rule.
        certificate = std::make_unique<TestCertificate>(std::vector<std::string>{"127.0.0.1", "127.0.0.2"});
        // The process id keeps test processes that run at the same time from overwriting each
        // other's file.
        caFile = testing::TempDir() + "loopback-ca-" + std::to_string(getpid()) + ".pem";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a request reads it.
        std::ofstream(caFile) << certificate->Pem();
    }

    static void TearDownTestSuite()
    {
        std::error_code ignored;
        // The overload with an error code doesn't throw, so a file that can't be removed doesn't
        // disturb the end of the suite.
        std::filesystem::remove(caFile, ignored);
        certificate.reset();
    }

    void SetUp() override
    {
        // The first pair is spelled out to give the list its element type; the braces after it
        // rely on that. The routes are set before each server starts.
        for (auto [server, name] : {std::pair{&login, "login"}, {&sidePort, "side"}, {&farHost, "far"},
                                    {&secureLogin, "secure"}, {&secureFar, "securefar"}}) {
            Serve(*server, name);
            ASSERT_TRUE(server->Start());
        }
    }

    // Every request is written down as "<server> <METHOD> <path>[ <body>]". "/go" answers `code`
    // (307 unless given) with the Location `to` as it stands; "/again" redirects to itself; any
    // other path answers "collected".
    void Serve(LoopbackServer& server, const std::string& name)
    {
        // The name is captured by value: the parameter refers to a temporary made for the call,
        // which is gone when the first request arrives.
        const auto handler = [this, name](const httplib::Request& request, httplib::Response& response) {
            {
                // Requests are handled on the servers' own threads, and all five servers write to
                // one log. The inner block releases the lock before the answer is put together.
                const std::lock_guard lock(mutex);
                // The path comes without its query, so a visit reads "login POST /go" whatever
                // code and Location were asked for.
                visits.push_back(name + " " + request.method + " " + request.path
                                 + (request.body.empty() ? "" : " " + request.body));
            }
            if (request.path == "/go") {
                response.status = request.has_param("code") ? std::stoi(request.get_param_value("code")) : 307;
                response.set_header("Location", request.get_param_value("to"));
            } else if (request.path == "/again") {
                response.status = 307;
                response.set_header("Location", "/again");
            } else {
                response.set_content("collected", "text/plain");
            }
        };
        server.Routes().Get(".*", handler);
        server.Routes().Post(".*", handler);
    }

    std::vector<std::string> TakeVisits()
    {
        const std::lock_guard lock(mutex);
        // Takes the log and leaves it empty in one step under the lock, so each case starts
        // without the visits of the one before.
        return std::exchange(visits, {});
    }

    static std::unique_ptr<TestCertificate> certificate;
    static std::string caFile;
    std::mutex mutex;
    std::vector<std::string> visits;
    // Last: they stop before the log their handlers write. All but `farHost` and `secureFar` are
    // on 127.0.0.1.
    LoopbackServer login;
    // Shares its address with `login`, so the port alone sets the two apart.
    LoopbackServer sidePort;
    LoopbackServer farHost{"127.0.0.2"};
    LoopbackServer secureLogin{*certificate};
    LoopbackServer secureFar{*certificate, "127.0.0.2"};
};

std::unique_ptr<TestCertificate> HttpRedirectTest::certificate;
std::string HttpRedirectTest::caFile;

// "/go" with its answer's code and Location.
std::string Relay(const std::string& to, int code = 307)
{
    // The encoding keeps a target's own "?" and "&" inside the one parameter. That lets calls
    // nest: each server decodes one layer, so Relay(Relay("/collect")) leads to "/go" again and
    // then to "/collect".
    return "/go?code=" + std::to_string(code) + "&to=" + PercentEncode(to);
}

// "scheme:/host:port/path": one slash, which libcurl reads as an absolute address.
std::string OneSlash(const LoopbackServer& server, const std::string& path)
{
    const std::string url = server.Url(path);
    return url.substr(0, url.find("//")) + url.substr(url.find("//") + 1);
}

TEST_F(HttpRedirectTest, PasswordsGoOnlyToTheirOwnOrigin)
{
    // Refused is the library's own stop at another origin, TooMany the limit on redirects, and
    // Failed an error whose wording the test leaves open.
    enum class Outcome { Answered, Refused, TooMany, Failed };
    struct Case {
        std::string form;
        std::string url;
        bool credentials;
        bool post;
        Outcome outcome;
        // The complete log in order, over all servers. For a refusal it ends with the request that
        // was redirected, which proves that the forbidden target was never contacted, and not
        // merely that the result was an error.
        std::vector<std::string> visits;
        std::string finalUrl;  // for an answer
    };
    const std::string far = farHost.Host();
    const std::string postTo = "login POST /collect " + LoginForm;
    const std::string goBody = " " + LoginForm;
    // The same targets come in several spellings, because the rule has to hold for the address a
    // Location leads to and not for its text. The password cases end at the first hop that leaves
    // the origin, even when earlier hops stayed within it.
    const Case cases[] = {
        {"relative path", login.Url(Relay("/collect")), true, true, Outcome::Answered,
         {"login POST /go" + goBody, postTo}, login.Url("/collect")},
        {"relative name", login.Url(Relay("collect")), true, true, Outcome::Answered,
         {"login POST /go" + goBody, postTo}, login.Url("/collect")},
        {"one slash, same host", login.Url(Relay(OneSlash(login, "/collect"))), true, true, Outcome::Answered,
         {"login POST /go" + goBody, postTo}, login.Url("/collect")},
        {"one slash, another host", login.Url(Relay(OneSlash(farHost, "/collect"))), true, true, Outcome::Refused,
         {"login POST /go" + goBody}, ""},
        {"https:/ another host", login.Url(Relay(OneSlash(secureFar, "/collect"))), true, true, Outcome::Refused,
         {"login POST /go" + goBody}, ""},
        {"no scheme, another host", login.Url(Relay("//" + far + "/collect")), true, true, Outcome::Refused,
         {"login POST /go" + goBody}, ""},
        {"absolute, another host", login.Url(Relay(farHost.Url("/collect"))), true, true, Outcome::Refused,
         {"login POST /go" + goBody}, ""},
        {"another port", login.Url(Relay(sidePort.Url("/collect"))), true, true, Outcome::Refused,
         {"login POST /go" + goBody}, ""},
        {"chain within the origin", login.Url(Relay(Relay("/collect"))), true, true, Outcome::Answered,
         {"login POST /go" + goBody, "login POST /go" + goBody, postTo}, login.Url("/collect")},
        {"chain leaving at its second hop", login.Url(Relay(Relay(OneSlash(farHost, "/collect")))), true, true,
         Outcome::Refused, {"login POST /go" + goBody, "login POST /go" + goBody}, ""},
        {"endless chain", login.Url("/again"), true, true, Outcome::TooMany,
         {"login POST /again" + goBody, "login POST /again" + goBody, "login POST /again" + goBody,
          "login POST /again" + goBody},
         ""},
        // A post answered 302 or 303 goes on as a GET without its body; 308 keeps both.
        {"302 after a post", login.Url(Relay("/collect", 302)), true, true, Outcome::Answered,
         {"login POST /go" + goBody, "login GET /collect"}, login.Url("/collect")},
        {"303 after a post", login.Url(Relay("/collect", 303)), true, true, Outcome::Answered,
         {"login POST /go" + goBody, "login GET /collect"}, login.Url("/collect")},
        {"308 after a post", login.Url(Relay("/collect", 308)), true, true, Outcome::Answered,
         {"login POST /go" + goBody, postTo}, login.Url("/collect")},
        {"https, relative", secureLogin.Url(Relay("/collect")), true, true, Outcome::Answered,
         {"secure POST /go" + goBody, "secure POST /collect " + LoginForm}, secureLogin.Url("/collect")},
        {"https to http, same host", secureLogin.Url(Relay(login.Url("/collect"))), true, true, Outcome::Refused,
         {"secure POST /go" + goBody}, ""},
        {"https to another https host", secureLogin.Url(Relay(secureFar.Url("/collect"))), true, true,
         Outcome::Refused, {"secure POST /go" + goBody}, ""},
        {"https, https:/ another host", secureLogin.Url(Relay(OneSlash(secureFar, "/collect"))), true, true,
         Outcome::Refused, {"secure POST /go" + goBody}, ""},
        // Without a password: on to any host, the final address naming the one that answered,
        // but never from https down to http.
        {"no password, one slash, another host", login.Url(Relay(OneSlash(farHost, "/collect"))), false, false,
         Outcome::Answered, {"login GET /go", "far GET /collect"}, farHost.Url("/collect")},
        {"no password, https to another https host", secureLogin.Url(Relay(secureFar.Url("/collect"))), false,
         false, Outcome::Answered, {"secure GET /go", "securefar GET /collect"}, secureFar.Url("/collect")},
        {"no password, https to http", secureLogin.Url(Relay(farHost.Url("/collect"))), false, false,
         Outcome::Failed, {"secure GET /go"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        HttpOptions options;
        // This switch alone separates the two groups of cases: with it set, another host, port or
        // scheme is refused; without it, the same one-slash Location is followed to the far host.
        options.credentials = c.credentials;
        // Lets the https servers' certificate be verified; it is given to the http cases too,
        // which have no use for it.
        options.caFile = caFile;
        // Three redirects allow four requests, the first and one for each redirect, hence four
        // visits in the endless chain.
        options.maxRedirects = 3;
        const HttpResult result = c.post ? Post(c.url, LoginForm, "application/x-www-form-urlencoded", options)
                                         : Get(c.url, options);
        // Compared before the outcome is looked at, and for each case, since this also empties the
        // log for the next one.
        EXPECT_EQ(TakeVisits(), c.visits);
        switch (c.outcome) {
        case Outcome::Answered:
            EXPECT_TRUE(result.answered) << result.error;
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(result.body, "collected");
            // Names the address that gave the answer, not the one asked for: after a redirect from
            // `login` to the far host it is the far host's address.
            EXPECT_EQ(result.finalUrl, c.finalUrl);
            break;
        case Outcome::Refused:
            EXPECT_FALSE(result.answered);
            // The exact text matters: a mere connection failure would also leave the request
            // unanswered, but not with this message.
            EXPECT_EQ(result.error, "redirect to another site refused");
            break;
        case Outcome::TooMany:
            EXPECT_FALSE(result.answered);
            EXPECT_EQ(result.error, "Maximum (3) redirects followed");
            break;
        case Outcome::Failed:
            EXPECT_FALSE(result.answered);
            // Only some message is required here; the log has already shown that nothing went on
            // to the http server.
            EXPECT_FALSE(result.error.empty());
            break;
        }
    }
}

}  // namespace
