// A device made on a host widget's native window draws into that window (Burning's Video, the
// software renderer, under the X server the tests run on).
#include "quvavr/EngineDevice.h"

#include <IVideoDriver.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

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

}  // namespace
