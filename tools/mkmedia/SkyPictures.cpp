// Sky and ground as gradients: a sky box shows the same picture on its six faces, so the
// horizon runs across the middle of each side face.
#include "SkyPictures.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

namespace mkmedia {
namespace {

constexpr int Side = 256;

struct Stops {
    QColor zenith, horizon, ground, far;
};

bool WriteGradient(const std::filesystem::path& file, const Stops& stops)
{
    QImage picture(Side, Side, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, Side);
    gradient.setColorAt(0.0, stops.zenith);
    gradient.setColorAt(0.49, stops.horizon);
    gradient.setColorAt(0.51, stops.ground);
    gradient.setColorAt(1.0, stops.far);
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    return picture.save(QString::fromStdString(file.string()), "JPG", 90);
}

}  // namespace

bool WriteSkyPictures(const std::filesystem::path& media)
{
    return WriteGradient(media / "daytime.jpg",
                         {QColor(86, 142, 214), QColor(206, 226, 240), QColor(142, 158, 118), QColor(104, 124, 84)})
           && WriteGradient(media / "nighttime.jpg",
                            {QColor(6, 8, 28), QColor(34, 42, 78), QColor(28, 32, 30), QColor(14, 16, 14)});
}

}  // namespace mkmedia
