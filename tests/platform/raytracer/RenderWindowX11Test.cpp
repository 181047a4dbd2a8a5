// The render program's window on the X server: a render job runs POV-Ray on a small scene and
// the window shows its progress, then the picture; a broken scene shows POV-Ray's error.
#include "platform/fs/Files.h"
#include "platform/raytracer/RenderJob.h"
#include "platform/raytracer/RenderWindow.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace platform::raytracer {
namespace {

constexpr const char* kScene = "camera{location <0,1,-4> look_at <0,1,0> angle 50}\n"
                               "light_source{<0,3,-3>, rgb <1,1,1>}\n"
                               "plane{y,0 pigment{color rgb <0.9,0.1,0.1>} finish{ambient 0.2}}\n"
                               "sphere{<0,1,0>,0.8 pigment{color rgb <0.1,0.2,0.9>}}\n";

// The defaults are also what a run that hits the time limit returns: not succeeded, with no
// message.
struct Outcome {
    bool succeeded = false;
    QString message;
};

// Runs one job to its end inside a local event loop, passing its signals on to the window, and
// returns what finished reported.
Outcome RunInWindow(RenderWindow& window, const std::filesystem::path& folder, const std::string& scene)
{
    RenderArguments arguments;
    arguments.sizeAndQuality = {"+W160", "+H120"};
    arguments.scene = scene;
    RenderJob job(arguments, folder);
    QObject::connect(&job, &RenderJob::progress, &window, &RenderWindow::ShowProgress);
    Outcome outcome;
    QEventLoop loop;
    // With the loop as context, the connection ends with it. The loop is destroyed before outcome
    // and job, so the lambda cannot run on locals that are gone.
    QObject::connect(&job, &RenderJob::finished, &loop, [&](bool ok, const QString& message) {
        outcome = {ok, message};
        // The window is updated before the loop quits, so callers can check its labels as soon as
        // this function returns.
        window.ShowResult(ok, message, QString::fromStdString(job.PicturePath().string()));
        loop.quit();
    });
    // Ends the wait after 60 seconds if the job never reports.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    job.Start();
    loop.exec();
    return outcome;
}

void SaveArtifact(QWidget& window, const char* name)
{
    // Lets pending paint events run first, since the grab takes what is on the screen.
    QApplication::processEvents();
    const std::filesystem::path artifacts = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(artifacts);
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    EXPECT_TRUE(shot.save(QString::fromStdString((artifacts / name).string())));
}

TEST(RenderWindowX11Test, ShowsThePictureThenAnError)
{
    tests::support::TempFolder folder;
    const std::string scene = (folder.Path() / "render.qvr").string();
    ASSERT_TRUE(fs::WriteFile(scene, kScene));
    RenderWindow window;
    window.show();

    const Outcome good = RunInWindow(window, folder.Path(), scene);
    ASSERT_TRUE(good.succeeded) << good.message.toStdString();
    const auto* picture = window.findChild<QLabel*>("LabelPicture");
    ASSERT_TRUE(picture);
    // The picture is shown at the size that was asked for, +W160 +H120, not scaled.
    EXPECT_EQ(picture->pixmap().size(), QSize(160, 120));
    EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBarRender")->value(), 100);
    EXPECT_EQ(window.findChild<QLabel*>("LabelStatus")->text(), "渲染完成。");
    SaveArtifact(window, "render-window.png");

    ASSERT_TRUE(fs::WriteFile(scene, "camera{location <0,0,-5> look_at 0}\nobject{ }\n"));
    // A new window, so nothing checked below can be left over from the good run.
    RenderWindow failed;
    failed.show();
    const Outcome bad = RunInWindow(failed, folder.Path(), scene);
    EXPECT_FALSE(bad.succeeded);
    // The error names render.pov, not the render.qvr given, and its line number still fits the
    // scene as written.
    EXPECT_TRUE(bad.message.startsWith("渲染失败：\nFile 'render.pov' line 2: Parse Error")) << bad.message.toStdString();
    EXPECT_EQ(failed.findChild<QLabel*>("LabelStatus")->text(), bad.message);
    SaveArtifact(failed, "render-window-error.png");
}

}  // namespace
}  // namespace platform::raytracer
