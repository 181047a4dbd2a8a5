// On a real X server the stand-alone viewer shows the bundled sample flat: its 3D window draws
// the rooms (not only the background), and closing the window ends the viewer with 0.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/library/LibraryExports.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/viewer/ViewerWindow.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace lib3d;

constexpr QRgb Background = qRgb(0x1A, 0x33, 0x4A);

// The share of the picture that is neither the background nor black (nothing drawn).
double ShareDrawn(const QImage& picture)
{
    long differing = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4) {
            const QRgb pixel = picture.pixel(x, y);
            const int fromBackground = std::abs(qRed(pixel) - qRed(Background))
                                       + std::abs(qGreen(pixel) - qGreen(Background))
                                       + std::abs(qBlue(pixel) - qBlue(Background));
            differing += fromBackground > 30 && qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 30 ? 1 : 0;
        }
    }
    return static_cast<double>(differing) * 16 / (static_cast<double>(picture.width()) * picture.height());
}

TEST(ViewerX11Test, SampleFlatIsShownAndTheViewerEndsWithZero)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    // The program folder as the build makes it: media, the sample's models and pictures.
    (void)folder.MakeFolder("\\media");
    ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.OnDisk("\\media")));
    (void)folder.MakeFolder("\\product");
    ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
    QFile sample(SAMPLE_FLAT);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const std::string scene = sample.readAll().toStdString();

    double shown = 0;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CSceneController* controller = GetSceneController();
        EngineWindow* window = controller ? controller->GetEngineWindow() : nullptr;
        if (!window)
            return;
        const QImage frame = window->screen()->grabWindow(window->winId()).toImage();
        shown = frame.isNull() ? 0 : ShareDrawn(frame);
        if (shown > 0.3 || waited.elapsed() > 8000) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<ViewerWindow*>(widget))
                    widget->close();
            }
        }
    });
    poll.start(100);
    EXPECT_EQ(MainQUVA3D(0, folder.Path().string().c_str(), scene.c_str(), 0, 0), 0);
    EXPECT_GT(shown, 0.3) << "the rooms fill much of the view";
    EXPECT_TRUE(ui.Records().empty());
    ReleaseSceneController();
}

}  // namespace
