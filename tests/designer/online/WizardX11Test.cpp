// The new-design wizard and the web page window in the WebEngine browser on loopback gallery
// pages: the gallery is drawn inside the window (regions of a saved screenshot), a record page
// hands over its plan, and a page's script function offers a package.
#include "designer/online/Uformnewwizard.h"
#include "designer/online/Uformwebpage.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/web/WebEngineView.h"

#include "tests/support/FramePixels.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace designer::online {
namespace {

using tests::support::LoopbackServer;
using tests::support::PumpUntil;

// A gallery page: a red band above a blue one.
constexpr char GalleryPage[] = "<html><body style=\"margin:0;background:#fff\">"
                               "<div style=\"background:#d02020;height:150px\"></div>"
                               "<div style=\"background:#2040d0;height:150px\"></div></body></html>";

class WizardX11 : public testing::Test {
protected:
    void SetUp() override
    {
        folder.MakeFolder("\\temp");
        server.Routes().Post("/start/build.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(GalleryPage, "text/html");
        });
        server.Routes().Get("/start/record.html", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body><pre>RecordID=12&amp;UrlPath=" + server.Url("/files/p.qvd") + "</pre></body></html>",
                                 "text/html");
        });
        server.Routes().Get("/files/p.qvd", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("roomobj_1&x=1!\r\n", "application/octet-stream");
        });
        server.Routes().Post("/web/offer.html", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("<html><head><script>function getQvData(){return 'UrlPath=") + server.Url("/files/pkg.zip")
                                     + "';}</script></head>" + (GalleryPage + 6),
                                 "text/html");
        });
        ASSERT_TRUE(server.Start());
        QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    }

    // Waits until the browser's area of `window` shows the red band over the blue one, and saves
    // the window's picture.
    static bool ShowsGallery(QWidget& window, QWidget* browser, const char* artifact)
    {
        QImage picture;
        const QPoint origin = browser->mapTo(&window, QPoint(0, 0));
        const auto drawn = [&] {
            picture = window.grab().toImage();
            return tests::support::ShareOfPixels(picture, QRect(origin + QPoint(10, 10), QSize(300, 120)), [](QRgb c) {
                       return tests::support::NearColour(c, qRgb(0xD0, 0x20, 0x20), 40);
                   }) > 0.9
                   && tests::support::ShareOfPixels(picture, QRect(origin + QPoint(10, 160), QSize(300, 120)), [](QRgb c) {
                          return tests::support::NearColour(c, qRgb(0x20, 0x40, 0xD0), 40);
                      }) > 0.9;
        };
        const bool shown = PumpUntil(drawn, 30000);
        (void)picture.save(QStringLiteral(ARTIFACT_DIR "/") + QLatin1String(artifact));
        return shown;
    }

    tests::support::TempProgramFolder folder;
    LoopbackServer server;
};

TEST_F(WizardX11, WizardShowsTheGalleryAndTakesTheRecordsPlan)
{
    TFormNewWizard wizard(platform::web::CreateWebEngineView, server.Url(""), platform::fs::ProgramPath({}),
                          [] { return std::string(); });
    wizard.SetPage(0);
    wizard.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(wizard));
    EXPECT_EQ(wizard.size(), QSize(903, 606));
    EXPECT_TRUE(ShowsGallery(wizard, wizard.PageBrowser(0).Widget(), "FormNewWizard.png"));
    EXPECT_FALSE(wizard.SpeedButtonNext->isEnabled());

    // The member opens a record page: its plan comes down and the wizard closes with it.
    wizard.PageBrowser(0).Navigate(server.Url("/start/record.html"));
    ASSERT_TRUE(PumpUntil([&] { return wizard.result() == QDialog::Accepted; }, 30000));
    EXPECT_EQ(wizard.TemplatePlanText, "roomobj_1&x=1!");
    EXPECT_EQ(wizard.ChoiceKind, 1);
}

TEST_F(WizardX11, WebPageWindowShowsThePageAndItsOffer)
{
    TFormWebPage window(platform::web::CreateWebEngineView, platform::fs::ProgramPath({}));
    window.PageUrl = server.Url("/web/offer.html");
    window.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(window));
    EXPECT_TRUE(ShowsGallery(window, window.CppWebBrowserPage().Widget(), "FormWebPage.png"));
    ASSERT_TRUE(PumpUntil([&] { return window.SpeedButtonNext->isEnabled(); }, 30000));
    EXPECT_EQ(window.PackageUrl, server.Url("/files/pkg.zip"));
    EXPECT_EQ(window.LabelTitle->text(), QStringLiteral("经典方案"));
}

}  // namespace
}  // namespace designer::online
