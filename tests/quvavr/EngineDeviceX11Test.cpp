// A device made on a host widget's native window draws into that window (Burning's Video, the
// software renderer, under the X server the tests run on); asked for multisampling, OpenGL
// draws smooth edges where the driver offers it; an OpenGL device draws into its window again
// after Qt made contexts of its own current on the thread, or none; a lit face of a node scaled
// along the face's normal draws as bright as unscaled.
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"

#include "tests/quvavr/TestMeshes.h"
#include "tests/support/FramePixels.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <IMeshSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using tests::support::NearColour;

// A native window that Qt never paints, as the 3D window is.
class EngineWindow : public QWidget {
public:
    EngineWindow()
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPaintEngine* paintEngine() const override { return nullptr; }
};

TEST(EngineDeviceX11, SoftwareDeviceDrawsIntoTheHostWindow)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    EngineWindow window;
    window.resize(64, 48);
    window.show();
    QApplication::processEvents();

    quvavr::DeviceParams params;
    params.windowSize = {64, 48};
    params.parentWindow = window.winId();
    params.softwareDevice = true;
    auto engine = quvavr::CreateEngineDevice(params);
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->Driver().getDriverType(), irr::video::EDT_BURNINGSVIDEO);

    engine->Driver().beginScene(true, true, irr::video::SColor(255, 200, 30, 40));
    engine->Driver().endScene();
    engine->Device().run();  // sends the picture on the device's own X connection
    QApplication::processEvents();
    const QImage picture = window.screen()->grabWindow(window.winId()).toImage();
    ASSERT_FALSE(picture.isNull());
    const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    EXPECT_NEAR(centre.red(), 200, 8);
    EXPECT_NEAR(centre.green(), 30, 8);
    EXPECT_NEAR(centre.blue(), 40, 8);
}

// Pixels of the picture that are neither (nearly) black nor (nearly) white: the blended edge of a
// white shape on black.
int BlendedPixels(const QImage& picture)
{
    int blended = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            blended += grey > 40 && grey < 215 ? 1 : 0;
        }
    return blended;
}

// An OpenGL device drawing into the window, shown at the size; null where the display gives none.
std::unique_ptr<quvavr::EngineDevice> OpenGlDeviceIn(EngineWindow& window, int width, int height, irr::u8 samples = 0)
{
    window.resize(width, height);
    window.show();
    QApplication::processEvents();
    quvavr::DeviceParams params;
    params.windowSize = {static_cast<irr::u32>(width), static_cast<irr::u32>(height)};
    params.parentWindow = window.winId();
    params.antiAlias = samples;
    auto engine = quvavr::CreateEngineDevice(params);
    if (!engine || engine->Driver().getDriverType() != irr::video::EDT_OPENGL)
        return nullptr;
    return engine;
}

// A white cube turned on its corner, unlit, on black, drawn by OpenGL with the given samples.
QImage TiltedCube(irr::u8 samples)
{
    EngineWindow window;
    const auto engine = OpenGlDeviceIn(window, 96, 96, samples);
    if (!engine)
        return {};
    irr::scene::ISceneManager& scene = engine->Scene();
    irr::scene::IMeshSceneNode* cube = scene.addCubeSceneNode(10.0f, nullptr, -1, {0, 0, 0}, {30, 40, 20});
    cube->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    scene.addCameraSceneNode(nullptr, {0, 0, -30}, {0, 0, 0});
    engine->Driver().beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    scene.drawAll();
    engine->Driver().endScene();
    engine->Device().run();
    QApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

TEST(EngineDeviceX11, OpenGlWithSamplesSmoothsEdges)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    const QImage sharp = TiltedCube(0);
    if (sharp.isNull())
        GTEST_SKIP() << "no OpenGL on this display";
    const QImage smooth = TiltedCube(4);
    ASSERT_FALSE(smooth.isNull());
    EXPECT_LT(BlendedPixels(sharp), 5);
    EXPECT_GT(BlendedPixels(smooth), 40);
}

// The device's window cleared to the colour with its context bound first, as the window shows it.
QColor ClearedWindow(const quvavr::EngineDevice& engine, const QWidget& window, irr::video::SColor colour)
{
    EXPECT_TRUE(engine.MakeContextCurrent());
    engine.Driver().beginScene(true, true, colour);
    engine.Driver().endScene();
    engine.Device().run();
    QApplication::processEvents();
    const QImage picture = window.screen()->grabWindow(window.winId()).toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

TEST(EngineDeviceX11, OpenGlDrawsIntoItsWindowAfterQtTookTheThreadsContext)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    EngineWindow window;
    const auto engine = OpenGlDeviceIn(window, 64, 48);
    if (!engine)
        GTEST_SKIP() << "no OpenGL on this display";
    ASSERT_TRUE(NearColour(ClearedWindow(*engine, window, irr::video::SColor(255, 200, 30, 40)).rgb(), qRgb(200, 30, 40), 8));

    // What Qt and its browser engine do on the thread: make a context (Qt binds the one it found
    // again, through its own display connection), make theirs current, leave none current.
    QOpenGLContext qtContext;
    QOffscreenSurface surface;
    surface.create();
    const struct {
        const char* what;
        std::function<void()> take;
        irr::video::SColor colour;
    } takers[] = {
        {"Qt made a context", [&] { ASSERT_TRUE(qtContext.create()); }, irr::video::SColor(255, 30, 200, 40)},
        {"Qt's context current", [&] { ASSERT_TRUE(qtContext.makeCurrent(&surface)); }, irr::video::SColor(255, 30, 40, 200)},
        {"none current", [&] { qtContext.doneCurrent(); }, irr::video::SColor(255, 200, 200, 40)},
    };
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.what);
        taker.take();
        const QRgb expected = qRgb(taker.colour.getRed(), taker.colour.getGreen(), taker.colour.getBlue());
        const QColor shown = ClearedWindow(*engine, window, taker.colour);
        EXPECT_TRUE(NearColour(shown.rgb(), expected, 8)) << shown.name().toStdString();
    }
}

// Every model is scaled to its size on the plan, seldom alike along its three axes: a face along
// a stretched axis took a fraction of its light (a curtain drawn at nearly twice its model's
// depth showed its front at half its light), and along a shrunk axis several times its light.
TEST(EngineDeviceX11, OpenGlLightsAFaceAlikeWhateverTheScaleAlongItsNormal)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    EngineWindow window;
    const auto engine = OpenGlDeviceIn(window, 64, 48);
    if (!engine)
        GTEST_SKIP() << "no OpenGL on this display";

    // A grey face filling the view, facing the camera and a white light shining along the view.
    irr::scene::ISceneManager& scene = engine->Scene();
    const auto face =
        quvavr::test::MakeQuadMesh({{{-20, -20, 0}, {-20, 20, 0}, {20, 20, 0}, {20, -20, 0}}}, {0, 0, -1});
    quvavr::MeshNode* node = quvavr::AddMeshNode(scene, face.get());
    ASSERT_NE(node, nullptr);
    quvavr::SMaterial& material = node->Materials()[0];
    material.DiffuseColor = irr::video::SColor(255, 128, 128, 128);
    material.AmbientColor = irr::video::SColor(255, 0, 0, 0);
    material.EmissiveColor = irr::video::SColor(255, 0, 0, 0);
    material.BackfaceCulling = false;
    irr::scene::ILightSceneNode* light = scene.addLightSceneNode();
    irr::video::SLight sun;
    sun.Type = irr::video::ELT_DIRECTIONAL;
    sun.DiffuseColor = irr::video::SColorf(1, 1, 1, 1);
    sun.AmbientColor = irr::video::SColorf(0, 0, 0, 1);
    sun.SpecularColor = irr::video::SColorf(0, 0, 0, 1);
    light->setLightData(sun);  // the node's z axis: along the view
    scene.setAmbientLight(irr::video::SColorf(0, 0, 0, 1));
    scene.addCameraSceneNode(nullptr, {0, 0, -30}, {0, 0, 0});

    const auto centre = [&](irr::core::vector3df scale) {
        node->setScale(scale);
        EXPECT_TRUE(engine->MakeContextCurrent());
        engine->Driver().beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        scene.drawAll();
        engine->Driver().endScene();
        engine->Device().run();
        QApplication::processEvents();
        const QImage picture = window.screen()->grabWindow(window.winId()).toImage();
        return tests::support::MeanColour(picture, {picture.width() / 2, picture.height() / 2});
    };
    const QColor unscaled = centre({1, 1, 1});
    EXPECT_NEAR(unscaled.red(), 128, 8);
    for (const float depth : {4.0f, 0.25f}) {
        SCOPED_TRACE(depth);
        const QColor scaled = centre({1.5f, 1, depth});
        EXPECT_TRUE(NearColour(scaled.rgb(), unscaled.rgb(), 8)) << scaled.name().toStdString();
    }
}

}  // namespace
