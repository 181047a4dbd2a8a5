// "保存" in the 3D view of the design program with the real 3D library, as a member uploads a
// design: the upload window posts the design to a loopback upload page, the page's save script
// confirms it and the plan counts as saved; the posted package, decoded here, holds the plan and
// the scene, and a fresh program opens it. Pictures are saved in the build tree.
#include "designer/DesignDocument.h"
#include "designer/online/Uformupload.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Encoding.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <mutex>

namespace designer {
namespace {

// A form value as the page reads it: percent-decoded.
std::string FormValue(const std::string& body, const std::string& key)
{
    for (const QByteArray& pair : QByteArray::fromStdString(body).split('&')) {
        if (pair.startsWith(QByteArray::fromStdString(key + "=")))
            return QByteArray::fromPercentEncoding(pair.mid(static_cast<qsizetype>(key.size()) + 1)).toStdString();
    }
    return {};
}

std::string Base64Decoded(const std::string& text)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
}

// The first line of a GBK file's bytes, as UTF-8.
std::string FirstGbkLine(const std::string& bytes)
{
    std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
    const platform::text::Converted utf8 = platform::text::GbkToUtf8(line);
    return utf8.ok() ? utf8.text : line;
}

std::string UploadRoom()
{
    const std::string wall = "&zheight=2800&zpos=0&twoside=1&wbitmap=wallpaint.bmp&wbmpw=1000&wbmpl=1000";
    return "wireState=0!"
           "name=地面#1&qv2dname=书房&rname=书房&array=0,0;180,0;180,140;0,140;A&area=25200&zpos=0&topzpos=2800!"
           "name=自由墙#1&qv2dname=北墙&pl1x=-10&pl1y=-10&pr1x=190&pr1y=-10&pl2x=0&pl2y=0&pr2x=180&pr2y=0&length=10"
           "&xpos=90&ypos=-5&rot=0" + wall + "!"
           "name=自由墙#2&qv2dname=西墙&pl1x=-10&pl1y=150&pr1x=-10&pr1y=-10&pl2x=0&pl2y=140&pr2x=0&pr2y=0&length=10"
           "&xpos=-5&ypos=70&rot=-90" + wall + "!"
           "name=自由墙#3&qv2dname=南墙&pl1x=190&pl1y=150&pr1x=-10&pr1y=150&pl2x=180&pl2y=140&pr2x=0&pr2y=140"
           "&length=10&xpos=90&ypos=145&rot=180" + wall + "!"
           "name=自由墙#4&qv2dname=东墙&pl1x=190&pl1y=-10&pr1x=190&pr1y=150&pl2x=180&pl2y=0&pr2x=180&pr2y=140"
           "&length=10&xpos=185&ypos=70&rot=90" + wall + "!";
}

class UploadX11 : public test::DesignerX11Fixture {};

TEST_F(UploadX11, SavingIn3dUploadsTheDesignWhole)
{
    std::mutex guard;
    std::vector<std::string> posts;
    tests::support::LoopbackServer server;  // after its routes' state: it stops first
    // Read as a stream: the server library refuses form bodies past 8 KB when it reads them itself.
    server.Routes().Post("/start/buildinglist.html", [&](const httplib::Request&, httplib::Response& response,
                                                         const httplib::ContentReader& content) {
        std::string body;
        content([&body](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        {
            const std::lock_guard lock(guard);
            posts.push_back(body);
        }
        response.set_content("<html><body><form>设计名称</form><script>var saved = 0;"
                             "function saveModel(){ saved = 1; }</script></body></html>",
                             "text/html; charset=utf-8");
    });
    ASSERT_TRUE(server.Start());
    const auto postCount = [&] {
        const std::lock_guard lock(guard);
        return posts.size();
    };

    form->FormUpload = std::make_unique<online::TFormUpload>(platform::web::CreateHeadlessWebView,
                                                             server.Url("/start/buildinglist.html"));
    auto* upload = static_cast<online::TFormUpload*>(form->FormUpload.get());
    ShowPlanIn3d(UploadRoom());
    form->Design.ProjectId = "31";

    QImage uploadShot;
    ui.AnswerModal([&](QDialog& dialog) {
        EXPECT_TRUE(tests::support::PumpUntil([&] { return postCount() == 1 && !upload->CppWebBrowser1().LocationURL().empty(); }));
        tests::support::PumpEvents(300);
        uploadShot = dialog.grab().toImage();
        upload->SpeedButtonOk->click();
        EXPECT_TRUE(tests::support::PumpUntil([&dialog] { return !dialog.isVisible(); }));
        return dialog.result() == QDialog::Accepted ? platform::ui::ModalResult::Ok : platform::ui::ModalResult::Cancel;
    });
    form->SetMovieVariable(protocol::movie::Saved, "0");
    form->SButtonSave->click();
    EXPECT_TRUE(tests::support::PumpUntil([&] { return form->GetMovieVariable(protocol::movie::Saved) == "1"; }));
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    EXPECT_TRUE(uploadShot.save(QStringLiteral(ARTIFACT_DIR "/Upload_in3d.png")));

    ASSERT_EQ(postCount(), 1u);
    const std::string body = posts[0];
    EXPECT_EQ(body.rfind("customerId=local&ProjectID=31&myModelArea=", 0), 0u) << body.substr(0, 80);
    EXPECT_EQ(body.find("HouseID="), std::string::npos);
    // The full package: the plan the editor handed over and the scene the library wrote.
    const std::string design = Base64Decoded(FormValue(body, "myProjectFileUrl"));
    const DesignHalves halves = SplitDesignLine(FirstGbkLine(design));
    ASSERT_FALSE(form->PlanSide.PlanDataList.empty());
    EXPECT_EQ(halves.plan, form->PlanSide.PlanDataList[0]);
    for (const char* wall : {"qv2dname=北墙", "qv2dname=西墙", "qv2dname=南墙", "qv2dname=东墙", "rname=书房"})
        EXPECT_NE(halves.plan.find(wall), std::string::npos) << wall;
    EXPECT_EQ(halves.scene, FirstOwnFileLine(form->AppDir + "\\temp.qv3d"));
    EXPECT_FALSE(halves.scene.empty());
    EXPECT_FALSE(Base64Decoded(FormValue(body, "base64ModelFile")).empty());
    const std::string snapshot = Base64Decoded(FormValue(body, "base64ModelPic"));
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(snapshot), "JPG").isNull());
    EXPECT_EQ(FormValue(body, "projectImportFile"), FormValue(body, "base64ModelPic"));

    // The posted package opens in a fresh program.
    tests::support::TempFolder work;
    const std::string posted = (work.Path() / "posted.cfd").string();
    ASSERT_TRUE(platform::fs::WriteFile(posted, design));
    form->hide();
    QProcess fresh;
    fresh.setWorkingDirectory(QStringLiteral(PROGRAM_FOLDER));
    fresh.start(QStringLiteral(ROLVENK3D_PATH), {QString::fromStdString(posted)});
    ASSERT_TRUE(fresh.waitForStarted(10000));
    tests::support::PumpEvents(8000);
    const QImage reopened = form->screen()->grabWindow(0).toImage();
    EXPECT_EQ(fresh.state(), QProcess::Running);
    fresh.kill();
    fresh.waitForFinished(5000);
    EXPECT_TRUE(reopened.save(QStringLiteral(ARTIFACT_DIR "/Upload_reopened.png")));
}

}  // namespace
}  // namespace designer
