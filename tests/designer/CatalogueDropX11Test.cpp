// A catalogue link dropped on the 3D view of the design program with the real 3D library, as a
// designer furnishes a room: the placeholder shows while the package downloads from a loopback
// server, then the model takes its place; the scene saved as ".qv3d" names the model, and a
// fresh program opens it with the product. Pictures are saved in the build tree.
#include "tests/designer/DesignerX11Fixture.h"

#include "platform/archive/Archive.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>

namespace designer {
namespace {

QString ArtifactPath(const char* name)
{
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    return QStringLiteral(ARTIFACT_DIR "/") + QString::fromLatin1(name);
}

// The share of sampled pixels that differ clearly between two pictures of one size.
double ChangedShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long changed = 0;
    long samples = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            changed += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 40;
            ++samples;
        }
    return static_cast<double>(changed) / static_cast<double>(samples);
}

// One room, 4 m by 3 m, as the room tool leaves it.
std::string RoomPlan()
{
    const std::string wall = "&zheight=2800&zpos=0&twoside=1&wbitmap=wallpaint.bmp&wbmpw=1000&wbmpl=1000";
    return "wireState=0!"
           "name=地面#1&qv2dname=客厅&rname=客厅&array=0,0;200,0;200,150;0,150;A&area=30000&zpos=0&topzpos=2800!"
           "name=自由墙#1&qv2dname=北墙&pl1x=-10&pl1y=-10&pr1x=210&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0&length=10"
           "&xpos=100&ypos=-5&rot=0" + wall + "!"
           "name=自由墙#2&qv2dname=西墙&pl1x=-10&pl1y=160&pr1x=-10&pr1y=-10&pl2x=0&pl2y=150&pr2x=0&pr2y=0&length=10"
           "&xpos=-5&ypos=75&rot=-90" + wall + "!"
           "name=自由墙#3&qv2dname=南墙&pl1x=210&pl1y=160&pr1x=-10&pr1y=160&pl2x=200&pl2y=150&pr2x=0&pr2y=150"
           "&length=10&xpos=100&ypos=155&rot=180" + wall + "!"
           "name=自由墙#4&qv2dname=东墙&pl1x=210&pl1y=-10&pr1x=210&pr1y=160&pl2x=200&pl2y=0&pr2x=200&pr2y=150"
           "&length=10&xpos=205&ypos=75&rot=90" + wall + "!";
}

class CatalogueDropX11 : public test::DesignerX11Fixture {
protected:
    void SetUp() override
    {
        UseProgramFolder();
        if (IsSkipped())
            return;
        RemoveDownloads();
        MakeForm();
        if (!HasFatalFailure())
            ShowPlanIn3d(RoomPlan());
    }

    void TearDown() override
    {
        DesignerX11Fixture::TearDown();
        RemoveDownloads();
    }

    // Only what this test downloads: the bundled catalogue shares the folder.
    static void RemoveDownloads()
    {
        const std::filesystem::path web = std::filesystem::path(PROGRAM_FOLDER) / "WebBase";
        for (const char* name : {"P7.qvp", "P7.qvp.part", "files/P7.c3d", "files/P7.qvm", "files/a.c3d"})
            std::filesystem::remove(web / name);
    }
};

TEST_F(CatalogueDropX11, ADroppedLinkShowsThePlaceholderThenTheModel)
{
    // The package: the palette's dining table as the catalogue would pack it.
    tests::support::TempFolder work;
    std::filesystem::create_directories(work.Path() / "pack");
    std::filesystem::copy_file(std::filesystem::path(PROGRAM_FOLDER) / "elements" / "objects" / "餐桌" / "长餐桌1200.c3d",
                               work.Path() / "pack" / "a.c3d");
    const std::vector<std::string> names = {"a.c3d"};
    const std::string archive = (work.Path() / "P7.qvp").string();
    ASSERT_TRUE(platform::archive::WriteArchive(archive, (work.Path() / "pack").string(), names, form->PackagePassword()));
    const std::string package = platform::fs::ReadFile(archive).value_or("");
    tests::support::LoopbackServer server;
    server.Routes().Get("/files/P7.qvp", [&package](const httplib::Request&, httplib::Response& response) {
        response.set_content(package, "application/octet-stream");
    });
    ASSERT_TRUE(server.Start());

    const QImage before = View();
    QImage during;
    form->HttpPump = [&] {
        QCoreApplication::processEvents();
        if (during.isNull())
            during = View();
    };
    QMimeData mime;
    mime.setUrls({QUrl(QString::fromStdString(server.Url("/p?PartsID=7&PartsNumber=P7&PartsName=餐桌&PartsSpecs=1200*800*750"
                                                         "&SubType=0&UrlPath=" + server.Url("/files/P7.qvp"))))});
    const QPoint at(form->Panel3D->width() / 2, form->Panel3D->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Panel3D, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Panel3D, &drop);
    const QImage after = View();
    EXPECT_TRUE(before.save(ArtifactPath("CatalogueDrop_before.png")));
    EXPECT_TRUE(during.save(ArtifactPath("CatalogueDrop_placeholder.png")));
    EXPECT_TRUE(after.save(ArtifactPath("CatalogueDrop_model.png")));
    EXPECT_TRUE(platform::fs::Exists(form->AppDir + "\\WebBase\\files\\P7.c3d"));
    EXPECT_GT(ChangedShare(before, during), 0.002);  // the placeholder stands in the room
    EXPECT_GT(ChangedShare(during, after), 0.002);   // the table took its place
    EXPECT_TRUE(ui.Records().empty());

    // Saved as a scene, the design opens in a fresh program with the table.
    const std::string scene = (work.Path() / "room.qv3d").string();
    ui.AnswerFileDialog(scene);
    ASSERT_TRUE(form->SaveLocalData(3));
    const std::string text = platform::fs::ReadFile(scene).value_or("");
    // The table stands in the scene as a product of the report, with its catalogue record.
    EXPECT_NE(text.find("&info=PartsID=7,PartsNumber=P7,"), std::string::npos);
    EXPECT_NE(text.find("ReportData=P7$1$1200*800*750"), std::string::npos);
    form->hide();
    QProcess fresh;
    fresh.setWorkingDirectory(QStringLiteral(PROGRAM_FOLDER));
    fresh.start(QStringLiteral(ROLVENK3D_PATH), {QString::fromStdString(scene)});
    ASSERT_TRUE(fresh.waitForStarted(10000));
    tests::support::PumpEvents(8000);
    const QImage reopened = form->screen()->grabWindow(0).toImage();
    fresh.kill();
    fresh.waitForFinished(5000);
    EXPECT_TRUE(reopened.save(ArtifactPath("CatalogueDrop_reopened.png")));
}

}  // namespace
}  // namespace designer
