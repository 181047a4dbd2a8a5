// On a real X server a model file shown alone (scene type 2, loaded by the library's own model
// loader) appears in the middle of a real frame, with the map inset at the top-right corner and
// the map hints painted over it, with OpenGL and with Burning's Video. Other tests may show
// windows on the same X server: the panel keeps to the screen's bottom-right corner.
#include "FakeHostPanel.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/NodeFields.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempProgramFolder.h"

#include <ISceneCollisionManager.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace lib3d;
using tests::support::CubeObj;
using tests::support::NearColour;
using tests::support::ShareOfPixels;
using tests::support::ViewBackground;

class SceneFrameX11Test : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        panel = std::make_unique<test::FakeHostPanel>([] { return std::string(); });
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {400, 300}));
        window = CreateSceneView(platform::win::HandleOf(panel.get()), folder.Path().string(),
                                 static_cast<std::uint8_t>(GetParam()));
        ASSERT_NE(window, 0u);
    }
    void TearDown() override { ReleaseSceneController(); }

    // The 3D window as the X server shows it once the frame has arrived. Each try draws a frame
    // and waits for the server's answer to a round trip, so a busy machine makes the tries
    // slower, never fewer; 200 of them are far more than a frame needs to arrive.
    QImage Grab(const QRect& mustDiffer)
    {
        QImage frame;
        for (int tries = 0; tries < 200; ++tries) {
            panel->raise();
            GetSceneController()->RenderFrame();
            QGuiApplication::sync();
            QApplication::processEvents(QEventLoop::AllEvents);
            frame = panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
            if (ShareOfPixels(frame, mustDiffer, [](QRgb pixel) { return !NearColour(pixel, ViewBackground, 12); }) >= 0.5)
                break;
        }
        return frame;
    }

    platform::ui::ScriptedUi ui;
    tests::support::TempProgramFolder folder;
    std::unique_ptr<test::FakeHostPanel> panel;
    platform::win::WindowHandle window = 0;
};

TEST_P(SceneFrameX11Test, ModelShownAloneSitsInTheMiddleWithTheMapInItsCorner)
{
    folder.WriteBytes("\\models\\Cube.obj", CubeObj);
    CSceneController& controller = *GetSceneController();
    ASSERT_TRUE(ShowHostScene(controller, "modelfile=" + ModuleFolder + "\\models\\Cube.obj", 2, 0));
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    controller.session.viewOptions.mapMode = 1;
    controller.session.viewOptions.mapBoxWidth = 300;  // wide enough for the map hints

    const QRect middle(180, 130, 40, 40);
    const QImage frame = Grab(middle);
    ASSERT_EQ(frame.size(), QSize(400, 300));
    EXPECT_GT(ShareOfPixels(frame, middle, [](QRgb pixel) { return !NearColour(pixel, ViewBackground, 12); }), 0.9)
        << "the model fills the middle";
    // The top camera frames the model closely: the background shows in the bottom corners.
    EXPECT_GT(ShareOfPixels(frame, QRect(0, 275, 15, 25),
        [](QRgb pixel) { return NearColour(pixel, ViewBackground, 6); }), 0.9)
        << "the background beside it";

    // The map box (top right, 160 x 120 inside) is blue inside a white frame; the hints are
    // painted in white over its top.
    const irr::core::recti& box = controller.session.viewOptions.mapBox;
    ASSERT_EQ(box, irr::core::recti(239, 1, 399, 121));
    const QRect inside(250, 60, 140, 50);
    EXPECT_GT(ShareOfPixels(frame, inside, [](QRgb pixel) { return NearColour(pixel, qRgb(0, 0, 255), 24); }), 0.9);
    EXPECT_GT(ShareOfPixels(frame, QRect(238, 30, 1, 80),
        [](QRgb pixel) { return NearColour(pixel, qRgb(255, 255, 255), 24); }), 0.9)
        << "the white frame on the left of the box";
    const QRect hints(240, 6, 150, 28);
    const double white =
        ShareOfPixels(frame, hints,
            [](QRgb pixel) { return qRed(pixel) > 200 && qBlue(pixel) > 200 && qGreen(pixel) > 200; });
    EXPECT_GT(white, 0.02) << "the hints' text";
    EXPECT_LT(white, 0.6);
}

// Cameras other than the active one show as markers where they stand, one alone as well as
// several; a camera hung below another node is no marker.
TEST_P(SceneFrameX11Test, CamerasShowAsMarkersWhereTheyStand)
{
    folder.WriteBytes("\\models\\Cube.obj", CubeObj);
    CSceneController& controller = *GetSceneController();
    ASSERT_TRUE(ShowHostScene(controller, "modelfile=" + ModuleFolder + "\\models\\Cube.obj", 2, 0));
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
    irr::scene::ICameraSceneNode* main = controller.session.document.mainCamera;
    ASSERT_TRUE(active && main && main != active);
    const irr::core::vector3df eye = active->getAbsolutePosition();
    const irr::core::vector3df ahead = (active->getTarget() - eye) * 0.5f;
    const irr::core::vector3df side =
        ahead.crossProduct(active->getUpVector()).normalize() * static_cast<float>(ahead.getLength()) * 0.25f;
    const irr::core::vector3df up = side.crossProduct(ahead).normalize() * static_cast<float>(side.getLength());
    const auto place = [&](irr::scene::ICameraSceneNode& camera, const irr::core::vector3df& at) {
        camera.setPosition(at);
        camera.setTarget(at + ahead);
        camera.updateAbsolutePosition();
    };
    const auto add = [&](irr::scene::ISceneNode* parent, const irr::core::vector3df& at, const char* name) {
        irr::scene::ICameraSceneNode* camera = scene.addCameraSceneNode(parent, at, at, -1, false);
        quvavr::SetNodeKind(camera, NodeKindCamera);
        camera->setName(name);
        place(*camera, at);
        return camera;
    };
    const auto markerAt = [&](const QImage& frame, const irr::scene::ISceneNode& camera) {
        const irr::core::position2di spot =
            scene.getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(camera.getAbsolutePosition(), active);
        EXPECT_TRUE(frame.rect().contains(spot.X, spot.Y)) << camera.getName();
        // The marker's light blue (0x58C7FF), which OpenGL's lights brighten towards white.
        return ShareOfPixels(frame, QRect(spot.X - 10, spot.Y - 10, 21, 21), [](QRgb pixel) {
            return qBlue(pixel) > 200 && qGreen(pixel) > 150 && qBlue(pixel) - qRed(pixel) > 30;
        }) > 0.0;
    };
    // The parent stands at the origin: the hung camera's place is where it would stand alone.
    irr::scene::ISceneNode* model = controller.session.document.nodeList.front();
    ASSERT_EQ(model->getAbsolutePosition(), irr::core::vector3df(0, 0, 0));
    const irr::scene::ICameraSceneNode* hung = add(model, eye + ahead + up, "相机挂");
    place(*main, eye + ahead + side);
    const QRect middle(180, 130, 40, 40);
    QImage frame = Grab(middle);
    EXPECT_TRUE(markerAt(frame, *main)) << "one marker";
    EXPECT_FALSE(markerAt(frame, *hung));

    const irr::scene::ICameraSceneNode* placed = add(nullptr, eye + ahead - side, "相机1");
    frame = Grab(middle);
    EXPECT_TRUE(markerAt(frame, *main)) << "two markers";
    EXPECT_TRUE(markerAt(frame, *placed));
    EXPECT_FALSE(markerAt(frame, *hung));
    EXPECT_EQ(scene.getActiveCamera(), active);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SceneFrameX11Test, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param ? std::string("BurningsVideo") : std::string("OpenGL");
                         });

}  // namespace
