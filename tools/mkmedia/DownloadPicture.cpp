/*
 * Draws a fixed 128 x 128 picture and saves it as a JPEG of quality 90, returning whether the save
 * worked; the folder must exist, as none is made.
 */
#include "DownloadPicture.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace mkmedia {

bool WriteDownloadPicture(const std::filesystem::path& file)
{
    constexpr int Side = 128;
    QImage picture(Side, Side, QImage::Format_RGB32);
    picture.fill(QColor(0x96, 0x96, 0x96));
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x40, 0x60, 0x90));
        painter.drawRect(52, 20, 24, 44);                                       // the arrow's shaft
        // The head starts at y 62, two above the shaft's end at 64, so no seam shows between them.
        painter.drawPolygon(QPolygon({QPoint(34, 62), QPoint(94, 62), QPoint(64, 94)}));  // its head
        painter.drawRect(30, 102, 68, 8);                                       // the bar it points at
    }
    return picture.save(QString::fromStdString(file.string()), "JPG", 90);
}

}  // namespace mkmedia
