// On a real X server the room house built by scene command 5102, seen from the camera the build
// leaves: the frame is saved as a test artifact ("artifacts/house-room.png" under the test's
// working folder) and shows the walls and the floor.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneLibrary.h"
#include "protocol/HostProtocol.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "tests/lib3d/frame/FakeHostPanel.h"
#include "tests/lib3d/commands/files/HouseRoom.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/PumpEvents.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <filesystem>
#include <memory>

namespace {

using namespace lib3d;

class HouseSceneX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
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

TEST_F(HouseSceneX11Test, BuiltHouseIsSavedAsAnArtifact)
{
    CSceneController& controller = *GetSceneController();
    const std::string path = test::WriteRoomHouse(controller.Engine()->Scene(), folder, ModuleFolder);
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandBuildHouse, path));
    ASSERT_FALSE(controller.session.document.nodeList.empty());

    QImage frame;
    tests::support::PumpUntil([&] {
        panel->raise();
        controller.RenderFrame();
        QGuiApplication::sync();
        frame = panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
        return !frame.isNull();
    });
    ASSERT_FALSE(frame.isNull());
    const std::filesystem::path artifacts = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(frame.save(QString::fromStdString((artifacts / "house-room.png").string())));

    // Most of the frame shows the house, not the background.
    const QRgb corner = qRgb(0x1A, 0x33, 0x4A);
    long differing = 0;
    long total = 0;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4, ++total)
            differing += frame.pixel(x, y) != corner ? 1 : 0;
    EXPECT_GT(differing * 2, total);
}

}  // namespace
