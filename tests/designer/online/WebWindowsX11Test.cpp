// Service pages in the WebEngine browser on a loopback server: form data arrives as its GBK
// bytes under the form content type, and the catalogue window loads a page only when the caller
// asks for another one, and draws it (regions of a saved screenshot).
#include "designer/Uformweb.h"
#include "designer/online/NavigatePost.h"

#include "platform/web/WebEngineView.h"

#include "tests/support/FramePixels.h"
#include "tests/support/LoopbackServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <mutex>

namespace designer {
namespace {

using tests::support::LoopbackServer;

// Runs the Qt event loop on the calling thread, because page loads and painting make no progress
// there otherwise. The condition is tested once more after the time limit, so one met in the last
// round still counts.
template <typename Predicate>
bool WaitFor(Predicate done, int milliseconds = 30000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The server notes each post and answers with the same page of two coloured bands, so the tests
// can compare the bytes sent, the number of loads and the pixels drawn.
class WebWindowsX11 : public testing::Test {
protected:
    void SetUp() override
    {
        server.Routes().Post("/post", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(guard);
            posts.emplace_back(request.get_header_value("Content-Type"), request.body);
            // Without a margin the bands lie at known heights: red from 0 to 149 and blue from 150
            // to 299.
            response.set_content(
                "<html><body style=\"margin:0;background:#fff\">"
                "<div style=\"background:#d02020;height:150px\"></div>"
                "<div style=\"background:#2040d0;height:150px\"></div></body></html>",
                "text/html");
        });
        ASSERT_TRUE(server.Start());
    }

    // Returns a copy made under the lock, so a test can look through it while the server adds
    // more.
    std::vector<std::pair<std::string, std::string>> Posts()
    {
        const std::lock_guard lock(guard);
        return posts;
    }

    std::mutex guard;
    std::vector<std::pair<std::string, std::string>> posts;
    LoopbackServer server;  // after its routes' state: it stops first
};

TEST_F(WebWindowsX11, FormDataArrivesAsItsGbkBytes)
{
    const std::unique_ptr<platform::web::WebView> view = platform::web::CreateWebEngineView(nullptr);
    int loaded = 0;
    view->OnDocumentComplete = [&loaded](const std::string&) { ++loaded; };
    struct Case {
        const char* data;
        std::string body;
    };
    // The two Chinese characters become four bytes in GBK (D6D0 CEC4), where UTF-8 would take six:
    // the body has 14 bytes, not 16. The blank and the bare "%" arrive unchanged, and empty data
    // is still posted.
    const Case cases[] = {{"a=1&b=2", "a=1&b=2"}, {"", ""}, {"name=中文&x= %", "name=\xD6\xD0\xCE\xC4&x= %"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const std::size_t before = Posts().size();
        const int loadedBefore = loaded;
        online::NavigatePost(*view, server.Url("/post"), c.data);
        // The post is noted before its answer is sent, so the load must be waited for as well;
        // otherwise the next round would navigate away from a page still loading. A second post
        // for one call breaks the exact count.
        ASSERT_TRUE(WaitFor([&] { return Posts().size() == before + 1 && loaded > loadedBefore; }));
        const auto [type, body] = Posts().back();
        EXPECT_EQ(type, "application/x-www-form-urlencoded");
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(body.size(), c.body.size());
    }
    // The form data does not show up in the address.
    EXPECT_EQ(view->LocationURL(), server.Url("/post"));
}

TEST_F(WebWindowsX11, TheCatalogueWindowLoadsOnlyWhatIsNew)
{
    TFormWeb form(platform::web::CreateWebEngineView);
    int loaded = 0;
    form.CppWebBrowser1().OnDocumentComplete = [&loaded](const std::string&) { ++loaded; };
    const std::string page = server.Url("/post");
    form.PageUrl = page;
    form.PostData = "PartsID=17";
    form.show();
    ASSERT_TRUE(WaitFor([&] { return loaded == 1; }));
    EXPECT_EQ(form.LastPostData, "PartsID=17");

    // The page is drawn: red above blue, under the tool bar.
    const QWidget* browser = form.CppWebBrowser1().Widget();
    // The picture shows the whole form, so page coordinates must be shifted by the browser's place
    // in it. The red sample then covers page heights 10 to 129 and the blue one 160 to 279, each
    // clear of the bands' edges.
    const QPoint origin = browser->mapTo(&form, QPoint(0, 0));
    QImage picture;
    // A loaded page may not be painted yet, so each try grabs the form anew. The last grab stays
    // in picture for the saved file and the blue check.
    const auto drawn = [&] {
        QApplication::processEvents();
        picture = form.grab().toImage();
        const double red = tests::support::ShareOfPixels(picture, QRect(origin + QPoint(10, 10), QSize(300, 120)), [](QRgb c) {
            return tests::support::NearColour(c, qRgb(0xD0, 0x20, 0x20), 40);
        });
        return red > 0.9;
    };
    // EXPECT rather than ASSERT, so the screenshot is saved even when the page was not drawn in
    // time.
    EXPECT_TRUE(WaitFor(drawn, 20000));
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    EXPECT_TRUE(picture.save(QStringLiteral(ARTIFACT_DIR "/FormWeb.png")));
    EXPECT_GT(tests::support::ShareOfPixels(picture, QRect(origin + QPoint(10, 160), QSize(300, 120)),
                                            [](QRgb c) { return tests::support::NearColour(c, qRgb(0x20, 0x40, 0xD0), 40); }),
              0.9);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("网上家居产品库"));
    EXPECT_EQ(form.StatusPanels[2]->text(), QStringLiteral("已接收数据"));

    // Shown again with the same page and data: the member's page stays.
    form.hide();
    form.PageUrl = page;
    form.PostData = "PartsID=17";
    form.show();
    // The condition never holds, so this is a pause of 1.5 seconds that gives an unwanted load
    // time to reach the server before the posts are counted.
    WaitFor([] { return false; }, 1500);
    EXPECT_EQ(Posts().size(), 1u);
    // New data loads the page again.
    form.hide();
    form.PageUrl = page;
    form.PostData = "PartsID=18";
    form.show();
    ASSERT_TRUE(WaitFor([&] { return Posts().size() == 2; }));
    EXPECT_EQ(Posts().back().second, "PartsID=18");
}

}  // namespace
}  // namespace designer
