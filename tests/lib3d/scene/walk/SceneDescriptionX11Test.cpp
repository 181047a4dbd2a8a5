// On a real X server the flat of the scene description tests, seen from the main camera that the
// first room leaves: the frame is saved as a test artifact ("artifacts/scene-description-flat.png"
// under the test's working folder) and shows the floor, the walls and the door opening.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/scene/GeometryRecords.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "tests/lib3d/frame/FakeHostPanel.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace lib3d;

class SceneDescriptionX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(test::WriteFlatFiles(folder));
        panel = std::make_unique<test::FakeHostPanel>([] { return std::string(); });
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {480, 360}));
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
        ASSERT_NE(window, 0u);
    }
    void TearDown() override { ReleaseSceneController(); }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    std::unique_ptr<test::FakeHostPanel> panel;
    platform::win::WindowHandle window = 0;
};

TEST_F(SceneDescriptionX11Test, FlatSeenFromTheMainCameraIsSavedAsAnArtifact)
{
    CSceneController& controller = *GetSceneController();
    ASSERT_TRUE(ShowHostScene(controller, test::FlatDescription(folder.Path().string()), 0, 0));
    ASSERT_NE(controller.session.document.mainCamera, nullptr);

    const QImage frame = tests::support::GrabUntil(
        [&] {
            panel->raise();
            controller.RenderFrame();
            QGuiApplication::sync();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            return panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
        },
        [](const QImage& frame) { return !frame.isNull(); });
    ASSERT_FALSE(frame.isNull());

    const std::filesystem::path artifacts = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(frame.save(QString::fromStdString((artifacts / "scene-description-flat.png").string())));

    // The lower half looks at the floors and walls: most of it is not one flat colour.
    const QRgb corner = frame.pixel(0, 0);
    long differing = 0;
    long total = 0;
    for (int y = frame.height() / 2; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4, ++total)
            differing += frame.pixel(x, y) != corner ? 1 : 0;
    EXPECT_GT(differing * 2, total);

    // The door in the wall ahead shows the background through it; the wall beside it does not,
    // nor does the floor below.
    const auto background = [](QRgb pixel) {
        return std::abs(qRed(pixel) - 0x1A) <= 12 && std::abs(qGreen(pixel) - 0x33) <= 12
               && std::abs(qBlue(pixel) - 0x4A) <= 12;
    };
    const int w = frame.width();
    const int h = frame.height();
    EXPECT_TRUE(background(frame.pixel(w / 2, h * 55 / 100)));
    EXPECT_FALSE(background(frame.pixel(w * 35 / 100, h * 55 / 100)));
    EXPECT_FALSE(background(frame.pixel(w / 2, h * 90 / 100)));
}

}  // namespace
