/*
 * Paints two 96 x 128 door pictures in memory and stores each as a JPEG in its own subfolder of
 * the library. WriteDoorPictures fills an image, draws on it through a painter whose block ends
 * before the image is saved, and passes it to Save, which makes the folders first. The sliding
 * leaves share one drawing routine; the hinged leaf is drawn in place.
 */
#include "DoorPictures.h"

#include <QImage>
#include <QPainter>

#include <system_error>

namespace mkmedia {
namespace {

constexpr int PictureWidth = 96;
constexpr int PictureHeight = 128;

const QColor kBackground(0xf4, 0xf4, 0xf4);
const QColor kFrame(0x6e, 0x6e, 0x73);
const QColor kLeaf(0xc8, 0xa0, 0x78);

bool Save(const QImage& picture, const std::filesystem::path& file)
{
    std::error_code error;
    // Folders that already exist are no error here, so repeated runs pass; a real failure skips
    // the save.
    std::filesystem::create_directories(file.parent_path(), error);
    return !error && picture.save(QString::fromStdString(file.string()), "JPG", 90);
}

// One framed leaf: stiles and rails round a wooden panel split by a middle rail.
void DrawSlidingLeaf(QPainter& painter, const QRect& leaf)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFrame);
    painter.drawRect(leaf);
    painter.setBrush(kLeaf);
    const QRect inner = leaf.adjusted(5, 6, -5, -6);
    // For the leaf at y 10, 108 high, the inner area covers rows 16 to 111 and the middle is 63:
    // the panels stop at row 60 and start again at 65, leaving four rows of frame colour as the
    // rail.
    const int middle = inner.center().y();
    painter.drawRect(QRect(inner.left(), inner.top(), inner.width(), middle - 2 - inner.top()));
    painter.drawRect(QRect(inner.left(), middle + 2, inner.width(), inner.bottom() - middle - 2));
}

}  // namespace

bool WriteDoorPictures(const std::filesystem::path& library)
{
    const std::filesystem::path doors = library / std::filesystem::u8path("柜门");

    QImage sliding(PictureWidth, PictureHeight, QImage::Format_RGB32);
    sliding.fill(kBackground);
    {
        QPainter painter(&sliding);
        // The back leaf first; the front one overlaps it by a stile.
        DrawSlidingLeaf(painter, QRect(10, 10, 44, 108));
        DrawSlidingLeaf(painter, QRect(44, 12, 44, 108));
    }

    QImage hinged(PictureWidth, PictureHeight, QImage::Format_RGB32);
    hinged.fill(kBackground);
    {
        QPainter painter(&hinged);
        painter.setPen(QPen(kFrame, 2));
        painter.setBrush(kLeaf);
        painter.drawRect(20, 10, 56, 108);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kFrame);
        painter.drawRoundedRect(64, 50, 5, 28, 2, 2);  // the bar handle near the free edge
    }
    return Save(sliding, doors / std::filesystem::u8path("移门") / std::filesystem::u8path("移门.jpg")) &&
           Save(hinged, doors / std::filesystem::u8path("掩门") / std::filesystem::u8path("掩门.jpg"));
}

}  // namespace mkmedia
