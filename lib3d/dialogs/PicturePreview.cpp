#include "lib3d/dialogs/PicturePreview.h"

#include "lib3d/dialogs/PictureFitting.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/fs/FileIo.h"
#include "platform/fs/PathResolve.h"

#include <IImage.h>
#include <IVideoDriver.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <filesystem>
#include <optional>

namespace lib3d {

QImage PlaceholderPicture()
{
    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    QPainter painter(&picture);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, 47, 47);
    painter.fillRect(8, 28, 32, 12, QColor(0, 128, 0));
    painter.fillRect(30, 8, 10, 10, QColor(255, 255, 0));
    return picture;
}

QImage LoadPreviewPicture(const std::string& path, irr::video::IVideoDriver* driver)
{
    QImage picture;
    // Texture names are lower-cased paths: the file is found without regard to case.
    const std::optional<std::filesystem::path> file = platform::fs::Resolve(path);
    if (!file)
        return picture;
    // The bytes first: a decoder opening the name would wait on a FIFO put there for good. Only a
    // regular file goes on to the engine's reader below.
    const std::optional<std::string> bytes = platform::fs::ReadRegularFile(*file);
    if (!bytes)
        return picture;
    if (LowerAscii(GetFileExtension(path)) != ".tga")
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
    if (picture.isNull() && driver) {
        if (irr::video::IImage* image = driver->createImageFromFile(file->string().c_str())) {
            const irr::core::dimension2du size = image->getDimension();
            picture = QImage(static_cast<int>(size.Width), static_cast<int>(size.Height), QImage::Format_RGB32);
            for (irr::u32 y = 0; y < size.Height; ++y) {
                for (irr::u32 x = 0; x < size.Width; ++x)
                    picture.setPixel(static_cast<int>(x), static_cast<int>(y), image->getPixel(x, y).color | 0xFF000000u);
            }
            image->drop();
        }
    }
    return picture;
}

PicturePreview::PicturePreview(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
}

void PicturePreview::Show(const QImage& picture)
{
    const QRect fitted = FitRectKeepAspect(contentsRect(), picture.width(), picture.height());
    QImage canvas(contentsRect().size(), QImage::Format_RGB32);
    canvas.fill(palette().window().color());
    QPainter painter(&canvas);
    if (const std::optional<QImage> scaled = ScaleBitmap(picture, fitted.width(), fitted.height()))
        painter.drawImage(fitted.topLeft() - contentsRect().topLeft(), *scaled);
    else
        painter.drawImage(fitted, picture);
    painter.end();
    setPixmap(QPixmap::fromImage(canvas));
}

void PicturePreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && clicked && isEnabled())
        clicked();
}

}  // namespace lib3d
