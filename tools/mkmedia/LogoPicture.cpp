#include "LogoPicture.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace mkmedia {

bool WriteLogoPicture(const std::filesystem::path& file)
{
    // Twice as wide as high, as the printed page's logo box is.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(0x1f, 0x4e, 0x8c));
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(Qt::NoBrush);
        // A cube seen from above and the front.
        painter.drawPolygon(QPolygon({QPoint(20, 35), QPoint(50, 20), QPoint(80, 35), QPoint(50, 50)}));
        painter.drawPolyline(QPolygon({QPoint(20, 35), QPoint(20, 70), QPoint(50, 85), QPoint(80, 70), QPoint(80, 35)}));
        painter.drawLine(50, 50, 50, 85);
        // Bars where a name would stand: the generator runs without fonts.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(100, 32, 80, 12);
        painter.drawRect(100, 56, 56, 12);
    }
    return picture.save(QString::fromStdString(file.string()), "BMP");
}

}  // namespace mkmedia
