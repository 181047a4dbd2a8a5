// The catalogue window opened by the product button and the web product picker, each in the
// WebEngine browser on a loopback product site: the pages are drawn (regions of saved
// screenshots), and a result page closes the picker with its record.
#include "designer/Uformweb.h"
#include "designer/Umain.h"
#include "designer/online/Ufromproduct.h"

#include "platform/ui/ScriptedUi.h"
#include "platform/web/WebEngineView.h"

#include "tests/support/FakeQuva3dHost.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/RecordingMovie.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <mutex>

namespace designer {
namespace {

using tests::support::LoopbackServer;

// A page of two coloured bands, the first one a product link.
std::string BandsPage(const char* top, const char* bottom)
{
    // The whole upper band is a link to the result page. Both bands are 150 pixels high, so a test
    // can tell by the colour at the top which page was drawn.
    return std::string("<html><body style=\"margin:0;background:#fff\"><a href=\"/ok.asp\">"
                       "<div style=\"background:")
           + top + ";height:150px\"></div></a><div style=\"background:" + bottom + ";height:150px\"></div></body></html>";
}

// Tells whether the browser shows the colour at its top left, and leaves the last grab in picture,
// so that the caller can save exactly the image that passed.
bool Drawn(QWidget& window, const QWidget* browser, QRgb colour, QImage& picture)
{
    QApplication::processEvents();
    picture = window.grab().toImage();
    // The browser need not start at the window's corner, so its origin is mapped into the window's
    // picture first.
    const QPoint origin = browser->mapTo(&window, QPoint(0, 0));
    // The region starts 10 pixels in and is 120 high, so it ends at 130, inside the 150 pixel
    // band. Nine tenths of its pixels must be close to the colour, which leaves room for small
    // differences in rendering.
    return tests::support::ShareOfPixels(picture, QRect(origin + QPoint(10, 10), QSize(200, 120)), [colour](QRgb c) {
               return tests::support::NearColour(c, colour, 40);
           }) > 0.9;
}

// Serves the catalogue, the chooser and the result page on loopback. The three routes accept posts
// only, so a page that is drawn was also asked for by post.
class CatalogueX11 : public testing::Test {
protected:
    void SetUp() override
    {
        server.Routes().Post("/newpartsbase/partsbaseall.html", [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers run on the server's threads, and the test reads the bodies from its own.
            const std::lock_guard lock(guard);
            catalogueBodies.push_back(request.body);
            response.set_content(BandsPage("#d02020", "#2040d0"), "text/html");
        });
        server.Routes().Post("/newpartsbase/partsbasem.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(BandsPage("#20a040", "#e0c020"), "text/html");
        });
        server.Routes().Post("/ok.asp", [](const httplib::Request&, httplib::Response& response) {
            // The ampersands are escaped for HTML; the text of the page has them plain, and that
            // is what the picker is expected to return.
            response.set_content("<html><body><pre>PartsID=17&amp;PartsNumber=A1&amp;PicUrl=http://h/a.jpg</pre></body></html>",
                                 "text/html");
        });
        ASSERT_TRUE(server.Start());
        // The screenshots are saved here, and saving a QImage does not create a missing folder.
        QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    }

    std::mutex guard;
    std::vector<std::string> catalogueBodies;
    LoopbackServer server;  // after its routes' state: it stops first
};

TEST_F(CatalogueX11, TheProductButtonOpensTheCatalogue)
{
    tests::support::TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    // The fake host has to be in the program folder before the main form is constructed.
    tests::support::InstallFakeQuva3d(folder.Path(), tests::support::FakeQuva3dVariant::Complete);
    TFormMain main({}, tests::support::RecordingMovie::Factory());
    // The host and the browser factory are set before CreateForms, so that the windows it makes
    // can use them.
    main.Config.ProductHost = server.Host();
    main.BrowserFactory = platform::web::CreateWebEngineView;
    main.CreateForms();
    main.SButtonProduct->click();
    TFormWeb& web = *main.FormWeb;
    ASSERT_TRUE(web.isVisible());
    EXPECT_EQ(web.windowTitle(), QStringLiteral("Rolvenk网家居产品"));
    EXPECT_EQ(web.size(), QSize(580, 700));
    QImage picture;
    // Loading and drawing are asynchronous, so the window is grabbed again until the red band of
    // the catalogue page appears.
    EXPECT_TRUE(tests::support::PumpUntil([&] { return Drawn(web, web.CppWebBrowser1().Widget(), qRgb(0xD0, 0x20, 0x20), picture); }));
    EXPECT_TRUE(picture.save(QStringLiteral(ARTIFACT_DIR "/FormWeb_catalogue.png")));
    // The server is still running, so the bodies are read under the lock.
    const std::lock_guard lock(guard);
    // One click makes one request, which carries the version in its body.
    ASSERT_EQ(catalogueBodies.size(), 1u);
    EXPECT_EQ(catalogueBodies[0], "Qv3dVersion=100");
}

TEST_F(CatalogueX11, ThePickerShowsTheChooserAndTakesTheResult)
{
    online::TFormProductIE picker(platform::web::CreateWebEngineView);
    picker.ChooserPageUrl = server.Url("/newpartsbase/partsbasem.html");
    // Routes are matched on the path alone, so the query does not keep the chooser route from
    // answering.
    picker.StartUrl = picker.ChooserPageUrl + "?typeid=3&customerId=5";
    picker.show();
    QImage picture;
    EXPECT_TRUE(tests::support::PumpUntil([&] { return Drawn(picker, picker.CppWebBrowser().Widget(), qRgb(0x20, 0xA0, 0x40), picture); }));
    EXPECT_TRUE(picture.save(QStringLiteral(ARTIFACT_DIR "/FormProductIE.png")));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("选择Rolvenk网家居产品"));
    // Posts to the result page directly, in place of a click on the link in the drawn band.
    online::TFormProductIE::NavigatePost(picker.CppWebBrowser(), server.Url("/ok.asp"), "");
    // The picker closes itself once the result page has loaded; nothing in the test accepts it.
    ASSERT_TRUE(tests::support::PumpUntil([&] { return picker.result() == QDialog::Accepted; }));
    EXPECT_EQ(picker.ResultText, "PartsID=17&PartsNumber=A1&PicUrl=http://h/a.jpg");
}

}  // namespace
}  // namespace designer
