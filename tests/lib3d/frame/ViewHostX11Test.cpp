// On a real X server the 3D window made through the exports shows frames: the first, blank
// frame is the background colour 0x1A334A across the window, with OpenGL and with Burning's
// Video, and a command's frame after a resize fills the grown window. Other tests may show
// windows on the same X server: the panel keeps to the screen's bottom-right corner, and a
// window that covered it for a moment is drawn again when it is exposed.
#include "tests/support/ExposedPanel.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/Quva3dHost.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using lib3d::test::Quva3d;

constexpr QRgb Background = qRgb(0x1A, 0x33, 0x4A);

// The share of the picture's pixels within `tolerance` of the colour in each channel.
double ShareOfColour(const QImage& picture, QRgb colour, int tolerance = 6)
{
    if (picture.isNull())
        return 0.0;
    long matching = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
            if (near(qRed(pixel), qRed(colour)) && near(qGreen(pixel), qGreen(colour))
                && near(qBlue(pixel), qBlue(colour)))
                ++matching;
        }
    }
    return static_cast<double>(matching) / (static_cast<double>(picture.width()) * picture.height());
}

class ViewHostX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(Quva3d().Complete());
        panel = std::make_unique<QWidget>();
        // Room to grow to 480 x 360.
        ASSERT_TRUE(tests::support::ShowExposedPanel(*panel, {320, 240}, {480, 360}));
    }

    // What the X server shows in the 3D window, looked at again until it is the background
    // colour, while the events (an exposure among them) are handled.
    QImage Grab(std::uint64_t window) const
    {
        return tests::support::GrabUntil(
            [&] {
                panel->raise();
                QGuiApplication::sync();
                QApplication::processEvents(QEventLoop::AllEvents, 50);
                return panel->screen()->grabWindow(static_cast<WId>(window)).toImage();
            },
            [](const QImage& frame) { return ShareOfColour(frame, Background) > 0.95; });
    }

    std::uint64_t Create(int softwareDevice)
    {
        return Quva3d().CreateD3dNew(platform::win::HandleOf(panel.get()), folder.Path().c_str(), softwareDevice);
    }

    tests::support::TempProgramFolder folder;
    std::unique_ptr<QWidget> panel;
};

TEST_F(ViewHostX11Test, FirstFrameShowsTheBackgroundColour)
{
    for (const int softwareDevice : {0, 1}) {
        SCOPED_TRACE(softwareDevice ? "Burning's Video" : "OpenGL");
        const std::uint64_t window = Create(softwareDevice);
        ASSERT_NE(window, 0u);
        const QImage frame = Grab(window);
        EXPECT_EQ(frame.size(), QSize(320, 240));
        EXPECT_GT(ShareOfColour(frame, Background), 0.95);
    }
}

TEST_F(ViewHostX11Test, CommandFrameFillsTheGrownWindow)
{
    const std::uint64_t window = Create(0);
    ASSERT_NE(window, 0u);
    panel->resize(480, 360);
    ASSERT_EQ(Quva3d().ResizeWin(), 1);
    std::string text;
    EXPECT_EQ(Quva3d().MainCommand(4000, text.data()), 1);  // a scene id without a case: one frame
    const QImage frame = Grab(window);
    EXPECT_EQ(frame.size(), QSize(480, 360));
    EXPECT_GT(ShareOfColour(frame, Background), 0.95);
    EXPECT_GT(ShareOfColour(frame.copy(320, 240, 160, 120), Background), 0.95);
}

}  // namespace
