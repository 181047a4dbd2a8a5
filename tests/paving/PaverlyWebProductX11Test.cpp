// "材料产品" on the X server with the product window on a loopback product site (the headless
// browser): the window shows the catalogue page, a result page closes it, the picture is
// fetched into "\WebBase\" and becomes the material ("artifacts/paverly-web-picker.png",
// "artifacts/paverly-web-material.png" under the test's working folder).
#include "paving/model/TMyCanvas.h"
#include "paving/view/Umainform.h"
#include "paving/view/WebProductWindow.h"

#include "designer/online/Ufromproduct.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/web/WebView.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace paving;
using platform::ui::ModalResult;

// Plays a whole product choice against a local server, from the button on the main form to the
// material on the canvas. The server's address goes into the configuration file before the form
// and its picker are made. The button opens the product window as a modal dialog, and the answer
// queued beforehand drives it from inside that call: it waits for the catalogue, goes on to the
// result page and waits for the window to accept. The checks then look at the stored file, the
// material and the size fields.
void SaveWindowShot(QWidget& window, const char* path)
{
    QDir().mkpath("artifacts");
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    // A failed assertion leaves only this helper; the test that called it goes on.
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(path));
}

TEST(PaverlyWebProductX11Test, ProductWindowChoiceBecomesTheMaterial)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    tests::support::LoopbackServer server;
    // Registered for POST only, so a plain GET of the catalogue would find no page.
    server.Routes().Post("/newpartsbase/partsbasem.html", [](const httplib::Request&, httplib::Response& answer) {
        answer.set_content("<html><body><h3>材料产品</h3><a href='/ok.asp'>湖蓝釉面砖 300*600</a></body></html>",
                           "text/html; charset=utf-8");
    });
    // The server is captured by reference because the picture's address is asked for when the
    // request arrives, after the server has started.
    server.Routes().Post("/ok.asp", [&server](const httplib::Request&, httplib::Response& answer) {
        // Each &amp; is read by the browser as a plain &, so the page's text is one line of
        // name=value pairs.
        answer.set_content("<html><body>PartsID=9&amp;PartsNumber=w9&amp;PartsSpecs=300*600&amp;UrlPath="
                               + server.Url("/pic/w9.jpg") + "</body></html>",
                           "text/html; charset=utf-8");
    });
    server.Routes().Get("/pic/w9.jpg", [](const httplib::Request&, httplib::Response& answer) {
        // 64 x 128 pixels differ from the 300*600 of PartsSpecs on purpose of the last checks: the
        // width and height fields can't pass by taking the pixel size.
        QImage tile(64, 128, QImage::Format_RGB32);
        tile.fill(qRgb(120, 170, 190));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        tile.save(&buffer, "JPG");
        answer.set_content(bytes.toStdString(), "image/jpeg");
    });
    ASSERT_TRUE(server.Start());

    QTemporaryDir program;
    QFile config(program.filePath(QStringLiteral("webconfig.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(("ProductHost=" + server.Host() + "\r\n").c_str());
    config.close();
    platform::fs::SetProgramFolder(program.path().toStdString());

    platform::ui::ScriptedUi ui;
    TMainForm form;
    ConnectWebProductPicker(form, platform::web::CreateHeadlessWebView);
    // click() does nothing on a disabled button, so without this check a failure would show up
    // only later.
    ASSERT_TRUE(form.Btnselectimg->isEnabled());
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(form));

    // Queued before the click, since click() doesn't return until the dialog has ended.
    ui.AnswerModal([&](QDialog& dialog) {
        auto& picker = dynamic_cast<designer::online::TFormProductIE&>(dialog);
        EXPECT_TRUE(tests::support::PumpUntilExposed(picker));
        const std::string start = server.Url("/newpartsbase/partsbasem.html?typeid=&customerId=");
        // The catalogue must have been reached before the next navigation, and the saved shot is
        // meant to show it.
        EXPECT_TRUE(tests::support::PumpUntil([&] { return picker.CppWebBrowser().LocationURL() == start; }));
        tests::support::PumpEvents(200);
        SaveWindowShot(picker, "artifacts/paverly-web-picker.png");
        // The user follows the product's link: its result page closes the window.
        designer::online::TFormProductIE::NavigatePost(picker.CppWebBrowser(), server.Url("/ok.asp"), "");
        EXPECT_TRUE(tests::support::PumpUntil([&] { return picker.result() == QDialog::Accepted; }));
        // If the window never accepts, Cancel still ends the dialog, and the checks after the
        // click report the failure.
        return picker.result() == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
    });
    form.Btnselectimg->click();
    // Nothing is waited for here: the picture has to be stored and laid out by the time click()
    // returns.
    EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("WebBase/w9.jpg"))));
    EXPECT_FALSE(form.Canvas().MaterialPicture.isNull());
    EXPECT_EQ(form.fillwidth->text(), QStringLiteral("300"));
    EXPECT_EQ(form.fillheight->text(), QStringLiteral("600"));
    tests::support::PumpEvents(200);
    SaveWindowShot(form, "artifacts/paverly-web-material.png");
    platform::fs::SetProgramFolder({});
}

}  // namespace
