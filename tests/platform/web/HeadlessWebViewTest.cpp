// The headless browser and its script page against a loopback server: posts carry their body
// and headers, the location follows redirects, the body and the page's functions answer later
// on the GUI thread, the navigation buttons walk the history, and a page's script that never
// ends is interrupted.
#include "platform/web/ScriptPage.h"
#include "platform/web/WebView.h"

#include "tests/support/LoopbackServer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <mutex>

namespace platform::web {
namespace {

using tests::support::LoopbackServer;

// Pumps events until `done` holds (or 20 s passed).
template <typename Predicate>
bool WaitFor(Predicate done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

std::optional<std::string> Answer(const std::function<void(WebView::TextCallback)>& ask)
{
    bool arrived = false;
    std::optional<std::string> value;
    ask([&](std::optional<std::string> text) {
        value = std::move(text);
        arrived = true;
    });
    EXPECT_TRUE(WaitFor([&] { return arrived; }));
    return value;
}

TEST(ScriptPage, InlineScriptsDefineThePagesFunctions)
{
    ScriptPage page;
    page.ScriptLimit = std::chrono::milliseconds(300);
    page.Load("<html><head><script src=\"lib.js\">var skipped = 1;</script>"
              "<SCRIPT type=\"text/javascript\">function getFtpData() { return 'ab' + 'cd'; }\n"
              "function fails() { throw new Error('x'); } window.early = 7;</SCRIPT></head>"
              "<BODY class=\"b\"><pre>a=1&amp;b=2</pre>\n</BODY></html>");
    EXPECT_EQ(page.CallFunction("getFtpData"), "abcd");
    EXPECT_EQ(page.CallFunction("fails"), std::nullopt);
    EXPECT_EQ(page.CallFunction("getHostData"), std::nullopt);
    EXPECT_EQ(page.CallFunction("skipped"), std::nullopt);
    EXPECT_EQ(page.RunScript("early * 6"), "42");
    EXPECT_EQ(page.BodyHtml(), "<pre>a=1&amp;b=2</pre>\n");
    // A page's endless loop is cut off and the page stays usable.
    EXPECT_EQ(page.RunScript("for (;;) {}"), std::nullopt);
    EXPECT_EQ(page.CallFunction("getFtpData"), "abcd");
}

TEST(HeadlessWebView, PostsNavigatesAndAnswersLater)
{
    std::mutex guard;
    std::vector<std::string> posts;
    LoopbackServer server;  // after its routes' state: it stops first
    server.Routes().Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(guard);
        posts.push_back(request.get_header_value("Content-Type") + "|" + request.get_header_value("X-Extra") + "|"
                        + request.body);
        response.set_redirect("/page?n=" + std::to_string(posts.size()), 303);
    });
    server.Routes().Get("/page", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("<html><script>function n() { return '" + request.get_param_value("n")
                                 + "'; }</script><body>page " + request.get_param_value("n") + "</body></html>",
                             "text/html");
    });
    ASSERT_TRUE(server.Start());

    const std::unique_ptr<WebView> view = CreateHeadlessWebView(nullptr);
    std::vector<std::string> completed;
    view->OnDocumentComplete = [&](const std::string& url) { completed.push_back(url); };
    EXPECT_EQ(view->LocationURL(), "");
    EXPECT_EQ(Answer([&](auto done) { view->GetBodyHtml(done); }), std::nullopt);

    view->NavigatePost(server.Url("/form"), "Content-Type: application/x-www-form-urlencoded\r\nX-Extra: 1\r\n", "a=1&b=2");
    ASSERT_TRUE(WaitFor([&] { return completed.size() == 1; }));
    view->NavigatePost(server.Url("/form"), "Content-Type: application/x-www-form-urlencoded\r\n", "");
    ASSERT_TRUE(WaitFor([&] { return completed.size() == 2; }));
    EXPECT_EQ(view->LocationURL(), server.Url("/page?n=2"));
    EXPECT_EQ(Answer([&](auto done) { view->GetBodyHtml(done); }), "page 2");
    EXPECT_EQ(Answer([&](auto done) { view->CallFunction("n", done); }), "2");

    view->GoBack();
    ASSERT_TRUE(WaitFor([&] { return completed.size() == 3; }));
    EXPECT_EQ(view->LocationURL(), server.Url("/page?n=3"));  // the first post, sent again
    {
        const std::lock_guard lock(guard);
        EXPECT_EQ(posts, (std::vector<std::string>{"application/x-www-form-urlencoded|1|a=1&b=2",
                                                   "application/x-www-form-urlencoded||",
                                                   "application/x-www-form-urlencoded|1|a=1&b=2"}));
    }

    view->Navigate("http://127.0.0.1:1/none");
    ASSERT_TRUE(WaitFor([&] { return completed.size() == 4; }));
    EXPECT_EQ(completed.back(), "about:blank");
}

}  // namespace
}  // namespace platform::web
