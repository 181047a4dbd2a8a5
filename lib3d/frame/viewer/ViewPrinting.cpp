// Printing the view and picture files onto a printer's page.
#include "lib3d/frame/viewer/ViewPrinting.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/viewer/WindowPictureSource.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"

#include <IImage.h>
#include <IVideoDriver.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QPainter>
#include <QPointF>
#include <QTransform>

#include <cstring>

namespace lib3d {

namespace {

// The device points (0, 0) and (width, height) in the painter's logical units.
std::pair<QPointF, QPointF> DeviceToLogical(const QPainter& printer, int width, int height)
{
    // The painter's transform goes from logical to device units, so its inverse is applied. At a
    // scale of 2, a device size of 200 x 100 comes back as (0, 0) and (100, 50).
    const QTransform toLogical = printer.deviceTransform().inverted();
    return {toLogical.map(QPointF(0, 0)), toLogical.map(QPointF(width, height))};
}

}  // namespace

QImage GrabWindowPicture(CSceneController& controller, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // Asked before the engine is looked at, so a source put in serves even without a device; its
    // result is returned as it is, null included.
    if (const WindowPictureSource& source = CurrentWindowPictureSource())
        return source(width, height);
    if (!controller.Engine())
        return {};
    // What the window shows, as the X server has it: OpenGL's front buffer cannot be read back
    // on every X server (Xvfb gives black).
    EngineWindow* window = controller.GetEngineWindow();
    if (window && window->screen() && QGuiApplication::platformName() == QLatin1String("xcb"))
        return window->screen()->grabWindow(window->winId(), 0, 0, width, height).toImage();
    quvavr::IrrPtr<irr::video::IImage> shot(controller.Engine()->Driver().createScreenShot(irr::video::ECF_A8R8G8B8));
    // The row copy below counts 4 bytes a pixel, so a shot in another format is turned down.
    if (!shot || shot->getColorFormat() != irr::video::ECF_A8R8G8B8)
        return {};
    const irr::core::dimension2du size = shot->getDimension();
    QImage picture(static_cast<int>(size.Width), static_cast<int>(size.Height), QImage::Format_RGB32);
    const auto* bytes = static_cast<const unsigned char*>(shot->lock());
    // Copied row by row, since the shot's pitch may be larger than the Width * 4 bytes of pixels
    // in a row.
    for (irr::u32 row = 0; row < size.Height; ++row)
        std::memcpy(picture.scanLine(static_cast<int>(row)), bytes + row * shot->getPitch(), size.Width * 4);
    shot->unlock();
    // The shot comes in the driver's own size; cutting from its top-left corner gives the size
    // asked for, with 0 in pixels that lie outside the shot.
    return picture.copy(0, 0, width, height);
}

QImage GrabViewPicture(CSceneController& controller)
{
    // A host size of 2 or less either way gives 0 or below here, which GrabWindowPicture answers
    // with a null image.
    return GrabWindowPicture(controller, controller.session.hostChannel.hostWidth - 2, controller.session.hostChannel.hostHeight - 2);
}

PrintLayout LayOutPrintedView(int hostWidth, int hostHeight, double dpiX, double dpiY, int pageWidth, int pageHeight)
{
    const double aspect = static_cast<double>(hostHeight - 2) / static_cast<double>(hostWidth - 2);
    // Printer pixels per tenth of a millimetre, so that margins and boxes keep their size on
    // paper at any resolution (the inverse would make them shrink with its square).
    const double dx = dpiX / 254.0;
    const double dy = dpiY / 254.0;
    // mx and my hold the margins of both sides together; half of each goes before the title box.
    const int mx = static_cast<int>(dx * 100);
    const int my = static_cast<int>(dy * 200);
    int width = 0;
    int height = 0;
    // The tighter side sets the scale. At 254 dpi, dx and dy are 1, mx is 100 and my 200; a host
    // of 802 x 602 has aspect 0.75. A page of 2000 x 2800 gives 1.4, so width is 1900 and height
    // 1425.
    if (static_cast<double>(pageHeight) / pageWidth > aspect) {
        width = pageWidth - mx;
        height = static_cast<int>(width * aspect);
    } else {
        height = pageHeight - my;
        width = static_cast<int>(height / aspect);
    }
    const int x0 = mx / 2;
    const int y0 = my / 2;
    const int titleBottom = static_cast<int>(dy * 120 + y0);
    PrintLayout layout;
    layout.titleBox = QRect(x0, y0, width, titleBottom - y0);
    layout.logo = QRect(static_cast<int>(x0 + width - dx * 220), static_cast<int>(y0 + dy * 10),
                        static_cast<int>(dx * 200), static_cast<int>(dy * 100));
    // In the same example titleBottom is 220, so the view starts at (50, 230), 1 mm under the
    // title box.
    layout.view = QRect(x0, static_cast<int>(titleBottom + dy * 10), width, height);
    return layout;
}

void PrintViewImage(CSceneController& controller, QPainter& printer, int x, int y, int width, int height)
{
    const QImage picture = GrabViewPicture(controller);
    if (picture.isNull())
        return;
    // Where device and logical units agree, p0 is (0, 0) and p1 is (width, height), so the picture
    // fills the rectangle at (x, y) exactly.
    const auto [p0, p1] = DeviceToLogical(printer, width, height);
    printer.drawImage(QRectF(x + p0.x(), y + p0.y(), p1.x() - p0.x(), p1.y() - p0.y()), picture);
}

void PrintBitmapFile(QPainter& printer, int x, int y, int width, int height, std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    if (!file)
        return;
    QImage picture;
    if (!picture.load(QString::fromStdString(file->string()), "BMP")) {
        platform::ui::MessageBox("无法加载位图！", "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                                 platform::win::HandleOf(QApplication::activeWindow()));
        return;
    }
    const auto [p0, p1] = DeviceToLogical(printer, width, height);
    printer.drawImage(QRectF(x + p0.x(), y + p0.y(), p1.x() - p0.x(), p1.y() - p0.y()), picture);
}

}  // namespace lib3d
