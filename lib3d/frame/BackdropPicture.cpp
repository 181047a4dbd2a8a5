// The backdrop picture of a scene of type 4.
#include "lib3d/frame/BackdropPicture.h"

#include "lib3d/frame/CSceneController.h"
#include "platform/fs/Files.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lib3d {

namespace {

int PowerOfTwoAtLeast(int size)
{
    int power = 1;
    while (power < size)
        power *= 2;
    return power;
}

}  // namespace

std::optional<BackdropFit> FitBackdropSize(int pictureWidth, int pictureHeight, int width, int height)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0)
        return std::nullopt;
    const double pictureAspect = static_cast<double>(pictureWidth) / pictureHeight;
    BackdropFit fit;
    if (static_cast<double>(width) / height < pictureAspect) {
        fit.width = width;
        fit.height = static_cast<int>(std::trunc(width / pictureAspect));
    } else {
        fit.width = static_cast<int>(std::trunc(height * pictureAspect));
        fit.height = height;
    }
    // A picture far thinner than the view keeps one pixel rather than none.
    fit.width = std::max(fit.width, 1);
    fit.height = std::max(fit.height, 1);
    fit.bitmapWidth = PowerOfTwoAtLeast(fit.width);
    fit.bitmapHeight = PowerOfTwoAtLeast(fit.height);
    return fit;
}

QImage RenderBackdrop(const QImage& picture, const BackdropFit& fit, std::uint32_t backgroundColour)
{
    QImage bitmap(fit.bitmapWidth, fit.bitmapHeight, QImage::Format_ARGB32);
    bitmap.fill(QColor(static_cast<int>((backgroundColour >> 16) & 0xFF),
                       static_cast<int>((backgroundColour >> 8) & 0xFF), static_cast<int>(backgroundColour & 0xFF),
                       255));
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, fit.width, fit.height), picture);
    return bitmap;
}

bool CSceneController::FitBackdropPicture(std::string_view source, std::string_view target, int width, int height)
{
    // The bytes first: QImage::load would wait on a FIFO at that name for good.
    const std::optional<std::string> bytes = platform::fs::ReadFile(source);
    QImage picture;
    if (!bytes || !picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size())))
        return false;
    const std::optional<BackdropFit> fit = FitBackdropSize(picture.width(), picture.height(), width, height);
    if (!fit)
        return false;
    backdropOffsetX = (viewPort.LowerRightCorner.X - fit->width - viewPort.UpperLeftCorner.X) / 2;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!RenderBackdrop(picture, *fit, session.settings.backgroundColour).save(&buffer, "JPEG"))
        return false;
    // The save's own result: a picture that could not be written must not be loaded as the backdrop.
    return platform::fs::WriteFile(target, std::string_view(jpeg.constData(), static_cast<std::size_t>(jpeg.size())));
}

}  // namespace lib3d
