// The upload window, the cloud render window and the merchant login on the X server, each saved
// as a screenshot: the upload page drawn in the WebEngine browser and confirmed through its own
// save script, a finished cloud job with its picture, and the login dialog's fields.
#include "designer/online/Uauthorize.h"
#include "designer/online/Uformrcloud.h"
#include "designer/online/Uformupload.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/web/WebEngineView.h"

#include "tests/designer/online/FakeCloudService.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace designer::online {
namespace {

using tests::support::LoopbackServer;

// Shows the real windows and checks what they paint as well as their state, by grabbing a window
// into an image and measuring the share of pixels near an expected colour. Painting, page loading
// and scripts finish only while events are pumped, so each test pumps before it grabs or reads a
// result. Where a server is needed it is declared ahead of the window, so the window is destroyed
// first. The grabbed images are also saved for viewing by eye.
class OnlineFormsX11 : public testing::Test {
protected:
    // QImage::save does not create folders, so without this the saves would fail on a fresh build.
    void SetUp() override { QDir().mkpath(QStringLiteral(ARTIFACT_DIR)); }

    platform::ui::ScriptedUi ui;
};

TEST_F(OnlineFormsX11, TheUploadPageIsDrawnAndItsSaveScriptConfirms)
{
    LoopbackServer server;
    server.Routes().Post("/start/buildinglist.html", [](const httplib::Request& request, httplib::Response& response) {
        // The & on both sides makes the value match whole: ProjectID=310 would not count. The
        // outcome is printed on the page and so shows up in the screenshot, not in an assertion.
        const bool withProject = request.body.find("&ProjectID=31&") != std::string::npos;
        // With the body margin at 0 the blue band fills the browser's top 120 pixels, which is
        // where the test samples.
        response.set_content(
            std::string("<html><head><meta charset=\"utf-8\"></head><body style=\"margin:0;background:#fff\">"
                        "<div style=\"background:#2060c0;height:120px;color:#fff;font-size:24px\">设计上传</div>"
                        "<p>设计名称：<input id=\"name\" value=\"客厅方案\"></p><p>")
                + (withProject ? "ProjectID=31" : "no project")
                + "</p><script>function saveModel(){ document.title='saved'; }</script></body></html>",
            "text/html; charset=utf-8");
    });
    ASSERT_TRUE(server.Start());
    // The real engine is needed here because the test looks at drawn pixels.
    TFormUpload upload(platform::web::CreateWebEngineView, server.Url("/start/buildinglist.html"));
    upload.UploadCustomerId = "c1";
    upload.ProjectId = "31";
    upload.ModelFileB64 = "a+b";
    upload.show();
    EXPECT_EQ(upload.windowTitle(), QStringLiteral("设计上传"));
    EXPECT_EQ(upload.size(), QSize(681, 506));
    QImage picture;
    const QWidget* browser = upload.CppWebBrowser1().Widget();
    // The page arrives and is painted at its own pace, so every round grabs anew, and the last
    // grab is the one saved below. The sampled area runs from y 40 to 100 inside the browser,
    // below the heading's text and within the 120 pixel band; mapTo is needed because the grab
    // covers the whole window.
    EXPECT_TRUE(tests::support::PumpUntil([&] {
        QApplication::processEvents();
        picture = upload.grab().toImage();
        const QPoint origin = browser->mapTo(&upload, QPoint(0, 0));
        return tests::support::ShareOfPixels(picture, QRect(origin + QPoint(10, 40), QSize(200, 60)), [](QRgb c) {
                   return tests::support::NearColour(c, qRgb(0x20, 0x60, 0xC0), 40);
               }) > 0.9;
    }));
    EXPECT_TRUE(picture.save(QStringLiteral(ARTIFACT_DIR "/FormUpload.png")));
    upload.SpeedButtonOk->click();
    // The page's script runs asynchronously, so the result cannot be expected directly after the
    // click.
    EXPECT_TRUE(tests::support::PumpUntil([&] { return upload.result() == QDialog::Accepted; }));
}

TEST_F(OnlineFormsX11, TheCloudWindowShowsAFinishedJob)
{
    tests::support::TempProgramFolder folder;
    LoopbackServer server;
    // Built before Start so that its routes are in place, and after the server, which its
    // destructor stops.
    tests::support::FakeCloudService cloud(server);
    ASSERT_TRUE(server.Start());
    // Both ids are listed, but only the first gets an entry in jobs; a query for the second would
    // be answered with nil.
    cloud.userJobs = "J-20261215-01,J-20261215-02";
    tests::support::FakeCloudJob job;
    // A single stage stays for good, so every query reports 6 and the window never meets a job in
    // progress.
    job.stages = {6};
    job.imagePath = "/pictures/J-20261215-01.jpg";
    cloud.jobs["J-20261215-01"] = job;
    TFormRCloud window(platform::fs::ProgramPath(""));
    // Made after Start, when the server's address can be used. The namespace is the one the fake
    // puts on its replies.
    window.Service = GetWebCloudOperationSoap(true, "", SoapSite{server.Url(""), tests::support::FakeCloudService::Namespace});
    window.WaitBeforeList = nullptr;
    window.CloudUserId = 7;
    window.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(window));
    // The checks below are made once, without waiting, so the list and the picture must have
    // arrived within this time.
    tests::support::PumpEvents(300);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("云渲染状态查询"));
    EXPECT_EQ(window.ListBoxJob->count(), 2);
    EXPECT_FALSE(window.Picture().isNull());
    const QImage picture = window.grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral(ARTIFACT_DIR "/FormRCloud.png")));
    // The thumbnail shows the picture's blue.
    const QPoint centre = window.ImageRender->mapTo(&window, window.ImageRender->rect().center());
    // 40, 90, 200 is the fill colour of the fake's JPEG. The tolerance of 40 and the 0.9 share
    // leave room for JPEG loss and scaling.
    EXPECT_GT(tests::support::ShareOfPixels(picture, QRect(centre - QPoint(10, 10), QSize(20, 20)),
                                            [](QRgb c) { return tests::support::NearColour(c, qRgb(40, 90, 200), 40); }),
              0.9);
    window.close();
}

TEST_F(OnlineFormsX11, TheMerchantLoginDialog)
{
    // Declared before the dialog, which keeps using it and so must not outlive it.
    int merchantId = -1;
    // OK is never clicked, so the test makes no login at this address.
    TFormAuthorize dialog(MerchantLoginUrl("member.test"), merchantId);
    dialog.EditUserName->setText(QStringLiteral("商家01"));
    dialog.EditPassWord->setText(QStringLiteral("secret"));
    dialog.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(dialog));
    tests::support::PumpEvents(200);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("商家认证"));
    EXPECT_EQ(dialog.size(), QSize(312, 185));
    EXPECT_TRUE(dialog.grab().toImage().save(QStringLiteral(ARTIFACT_DIR "/FormAuthorize.png")));
    dialog.close();
}

}  // namespace
}  // namespace designer::online
