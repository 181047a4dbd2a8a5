// The about picture, drawn by code.
#include "designer/Uabout.h"

#include <QBitmap>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace designer {

namespace {

constexpr int PictureWidth = 976;
constexpr int PictureHeight = 600;
// The mask is made by comparing whole pixel values, so this colour carries the full alpha that an
// RGB32 image reports. The sky gradient cannot produce it, as its red part never exceeds 0x5C.
constexpr QRgb TransparentGrey = 0xFF808080;

QImage MakePicture()
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, PictureHeight);
    sky.setColorAt(0.0, QColor(0x1A, 0x33, 0x4A));
    sky.setColorAt(1.0, QColor(0x5C, 0x86, 0xA8));
    painter.fillRect(image.rect(), sky);
    // A room's outline in perspective.
    painter.setPen(QPen(QColor(0xF0, 0xE6, 0xD2), 3));
    // The four corners of the back wall; each of the lines below starts at one of them and runs
    // outward to suggest side walls, ceiling and floor.
    const QPoint back[] = {{380, 170}, {700, 170}, {700, 390}, {380, 390}};
    painter.drawPolygon(back, 4);
    painter.drawLine(380, 170, 180, 60);
    painter.drawLine(700, 170, 900, 60);
    painter.drawLine(380, 390, 180, 540);
    painter.drawLine(700, 390, 900, 540);
    painter.setPen(QColor(0xFF, 0xFF, 0xFF));
    QFont title(QStringLiteral("黑体"), 34, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(0, 220, PictureWidth, 80), Qt::AlignCenter, QStringLiteral("Rolvenk智能家居设计"));
    painter.setFont(QFont(QStringLiteral("宋体"), 14));
    painter.drawText(QRect(0, 300, PictureWidth, 40), Qt::AlignCenter, QStringLiteral("室内设计 · 定制家具"));
    // The grey outside the rounded corners is see-through (the window's mask), so no compositor is needed.
    QPainterPath outside;
    outside.addRect(image.rect());
    QPainterPath card;
    card.addRoundedRect(QRectF(image.rect()), 24, 24);
    // Smoothing must be off for this fill. Blended edge pixels would differ from the exact grey,
    // so the mask would miss them and they would show as a fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Taking the rounded card out of the full rectangle leaves just the four corner pieces to be
    // painted.
    painter.fillPath(outside.subtracted(card), QColor(TransparentGrey));
    return image;
}

}  // namespace

// The picture is built once, before the body runs, because both the window size and the mask are
// taken from it.
TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent), picture(MakePicture())
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("关于软件"));
    setFixedSize(picture.size());
    setMask(QBitmap::fromImage(picture.createMaskFromColor(TransparentGrey, Qt::MaskInColor)));
}

void TFormAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawing at the origin without scaling keeps the picture aligned with the mask, which was set
    // in the same pixel coordinates.
    painter.drawImage(0, 0, picture);
}

}  // namespace designer
