// The bundled sample flat, built from its description with the generated media, on a real X
// server: seen from the main camera and from the top camera, each frame is saved as a test
// artifact ("artifacts/sample-flat-main.png", "-top.png" under the test's working folder). Along every floor's edge no pixel shows the background: the walls stand on
// the floors without a gap, whichever way a wall's outlines run.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneCameras.h"
#include "platform/fs/Files.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/FakeHostPanel.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <ISceneCollisionManager.h>
#include <ISceneManager.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// The rooms of the sample in plan units (20 mm): x from, y from, x to, y to.
constexpr std::array<std::array<float, 4>, 3> Rooms = {{{0, 0, 200, 150}, {210, 0, 350, 150}, {0, 160, 350, 260}}};

vector3df ScenePoint(float planX, float planY, float height) { return {-0.2f * planX, height, 0.2f * planY}; }

class SampleFlatX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        const std::filesystem::path bundle = QUVA_BUNDLE_DIR;
        const auto description = platform::fs::ReadFile((bundle / "samples" / "flat.txt").string());
        const auto section = platform::fs::ReadFile((bundle / "sects" / "frame.xml").string());
        ASSERT_TRUE(description && section);
        flat = *description;
        ASSERT_TRUE(mkmedia::WriteMediaFiles(folder.MakeFolder("\\media")));
        (void)folder.MakeFolder("\\product");
        ASSERT_TRUE(mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media")));
        (void)folder.MakeFolder("\\sects");
        ASSERT_FALSE(folder.WriteBytes("\\sects\\frame.xml", *section).empty());

        panel = std::make_unique<test::FakeHostPanel>([] { return std::string(); });
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {640, 480}));
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(), 0);
        ASSERT_NE(window, 0u);
    }
    void TearDown() override { ReleaseSceneController(); }

    QImage Frame()
    {
        CSceneController& controller = *GetSceneController();
        return tests::support::GrabUntil(
            [&] {
                panel->raise();
                controller.RenderFrame();
                QGuiApplication::sync();
                QApplication::processEvents(QEventLoop::AllEvents, 50);
                return panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
            },
            [](const QImage& frame) { return !frame.isNull(); });
    }

    static void Save(const QImage& frame, const std::string& name)
    {
        const std::filesystem::path artifacts = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(artifacts);
        EXPECT_TRUE(frame.save(QString::fromStdString((artifacts / name).string())));
    }

    bool Background(QRgb pixel) const
    {
        const irr::video::SColor back(GetSceneController()->session.settings.backgroundColour);
        return std::abs(qRed(pixel) - static_cast<int>(back.getRed())) <= 10
               && std::abs(qGreen(pixel) - static_cast<int>(back.getGreen())) <= 10
               && std::abs(qBlue(pixel) - static_cast<int>(back.getBlue())) <= 10;
    }

    // Points along every room's floor edge, 50 mm inside the floor and 50 mm outside it (on the
    // wall's foot or top), as the active camera shows them; the ones it sees that show the
    // background.
    std::vector<std::string> BackgroundAlongFloorEdges(const QImage& frame, float height)
    {
        irr::scene::ISceneManager& scene = GetSceneController()->Engine()->Scene();
        irr::scene::ICameraSceneNode* camera = scene.getActiveCamera();
        std::vector<std::string> gaps;
        int seen = 0;
        for (const auto& room : Rooms) {
            for (int edge = 0; edge < 4; ++edge) {
                for (int step = 1; step < 20; ++step) {
                    const float t = static_cast<float>(step) / 20.0f;
                    const float x = edge < 2 ? room[0] + t * (room[2] - room[0]) : room[edge == 2 ? 0 : 2];
                    const float y = edge < 2 ? room[edge == 0 ? 1 : 3] : room[1] + t * (room[3] - room[1]);
                    const float inwardX = edge == 2 ? 1.0f : edge == 3 ? -1.0f : 0.0f;
                    const float inwardY = edge == 0 ? 1.0f : edge == 1 ? -1.0f : 0.0f;
                    for (const float side : {2.5f, -2.5f}) {
                        const vector3df point = ScenePoint(x + side * inwardX, y + side * inwardY, height);
                        const irr::core::position2di pixel =
                            scene.getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point, camera);
                        if (pixel.X < 2 || pixel.Y < 2 || pixel.X >= frame.width() - 2 || pixel.Y >= frame.height() - 2)
                            continue;
                        ++seen;
                        if (Background(frame.pixel(pixel.X, pixel.Y)))
                            gaps.push_back(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y))
                                           + (side > 0 ? " inside" : " outside"));
                    }
                }
            }
        }
        EXPECT_GT(seen, 40);
        return gaps;
    }

    // One notch of the wheel over the middle of the view: towards the user (out) when negative.
    static void Wheel(CSceneController& controller, float notches)
    {
        irr::SEvent wheel{};
        wheel.EventType = irr::EET_MOUSE_INPUT_EVENT;
        wheel.MouseInput.Event = irr::EMIE_MOUSE_WHEEL;
        wheel.MouseInput.X = 320;
        wheel.MouseInput.Y = 240;
        wheel.MouseInput.Wheel = notches;
        static_cast<void>(controller.OnEvent(wheel));
    }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    std::string flat;
    std::unique_ptr<test::FakeHostPanel> panel;
    platform::win::WindowHandle window = 0;
};

TEST_F(SampleFlatX11Test, FurnishedFlatShowsNoBackgroundAlongItsFloorsFromEveryCamera)
{
    CSceneController& controller = *GetSceneController();
    ASSERT_TRUE(ShowHostScene(controller, flat, 0, 0));

    // Every part of the flat was built: three floors, furniture, doors and windows as openings.
    int floors = 0;
    int openings = 0;
    int furniture = 0;
    for (const irr::scene::ISceneNode* node : controller.session.document.nodeList) {
        const int kind = quvavr::GetNodeKind(node);
        floors += kind == 1 ? 1 : 0;
        openings += kind == 4 ? 1 : 0;
        furniture += kind == 0 && std::string_view(node->getName()).ends_with(".3ds")
                             && std::string_view(node->getName()).find("\\product\\models\\") != std::string_view::npos
                         ? 1
                         : 0;
    }
    EXPECT_EQ(floors, 3);
    EXPECT_EQ(openings, 5);
    EXPECT_GE(furniture, 10);

    // The first picture: the living room from the main camera.
    ASSERT_NE(controller.session.document.mainCamera, nullptr);
    ASSERT_EQ(controller.Engine()->Scene().getActiveCamera(), controller.session.document.mainCamera);
    const QImage main = Frame();
    ASSERT_FALSE(main.isNull());
    Save(main, "sample-flat-main.png");
    EXPECT_EQ(BackgroundAlongFloorEdges(main, 0.02f), std::vector<std::string>{});

    // The top camera as a plan of several rooms shows it (looking down at 60 degrees), brought
    // closer with the wheel as a user does: six notches take it to 38 % of its distance.
    ASSERT_NE(controller.session.document.topCamera, nullptr);
    TiltTopCamera(*controller.session.document.topCamera);
    controller.session.document.topCamera->setFOV(irr::core::PI / 6.0f);
    controller.Engine()->Scene().setActiveCamera(controller.session.document.topCamera);
    for (int notch = 0; notch < 6; ++notch)
        Wheel(controller, 1.0f);
    const QImage top = Frame();
    Save(top, "sample-flat-top.png");
    EXPECT_EQ(BackgroundAlongFloorEdges(top, 0.02f), std::vector<std::string>{});
}

// 鸟瞰 and the wheel turned far out: the camera goes back until the flat would shrink to a
// speck and stops there, every corner of the flat nearer than the far plane, so that the view
// still shows the whole flat across a good part of its height.
TEST_F(SampleFlatX11Test, OverviewWheeledFarOutStopsWhileTheFlatIsDrawn)
{
    CSceneController& controller = *GetSceneController();
    ASSERT_TRUE(ShowHostScene(controller, flat, 0, 0));
    static_cast<void>(controller.SceneCommand(protocol::CommandAxisView, ""));
    irr::scene::ICameraSceneNode* top = controller.session.document.topCamera;
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(controller.Engine()->Scene().getActiveCamera(), top);
    const auto distance = [top] { return (top->getPosition() - top->getTarget()).getLength(); };
    const float start = distance();
    for (int notch = 0; notch < 24; ++notch)
        Wheel(controller, -1.0f);
    const float stopped = distance();
    EXPECT_GT(stopped, 1.5f * start) << "the wheel did not take the camera back";
    Wheel(controller, -1.0f);
    EXPECT_FLOAT_EQ(distance(), stopped);

    const irr::core::aabbox3df flatBox = GetNodesBoundingBox(controller.session.document.nodeList);
    const vector3df eye = top->getPosition();
    const vector3df ahead = (top->getTarget() - eye).normalize();
    vector3df corners[8];
    flatBox.getEdges(corners);
    for (const vector3df& corner : corners)
        EXPECT_LT((corner - eye).dotProduct(ahead), top->getFarValue()) << corner.X << "," << corner.Y << "," << corner.Z;

    const QImage frame = Frame();
    Save(frame, "sample-flat-far.png");
    QRect drawn;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (!(x >= frame.width() - 170 && y < 130) && !Background(frame.pixel(x, y)))
                drawn |= QRect(x, y, 1, 1);
    EXPECT_GE(drawn.height(), frame.height() / 16) << "the flat is a speck or gone";
}

}  // namespace
