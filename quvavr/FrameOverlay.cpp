// The frame overlay: Qt paints, the driver draws the painted tiles as textures.
#include "quvavr/FrameOverlay.h"

#include "quvavr/IrrPtr.h"

#include <IImage.h>
#include <ITexture.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <string>

namespace quvavr {

namespace {

constexpr int TileSize = 256;
// 96 pixels per inch, so that a size in points gives the pixels it gives on the Windows desktop.
constexpr int DotsPerMeter96 = 3780;

QColor ToQColor(irr::video::SColor colour)
{
    return QColor(static_cast<int>(colour.getRed()), static_cast<int>(colour.getGreen()),
                  static_cast<int>(colour.getBlue()), static_cast<int>(colour.getAlpha()));
}

QPoint ToQPoint(irr::core::position2di point)
{
    return QPoint(point.X, point.Y);
}

// The driver's texture for one tile: found by name, made (32-bit, no mip maps) when missing.
irr::video::ITexture* TileTexture(irr::video::IVideoDriver& driver, int column, int row)
{
    const std::string name = "quvavr.overlay." + std::to_string(column) + "." + std::to_string(row);
    irr::video::ITexture* texture = driver.findTexture(name.c_str());
    const irr::core::dimension2du size(TileSize, TileSize);
    if (texture && texture->getSize() == size)
        return texture;
    if (texture)
        driver.removeTexture(texture);
    const bool mipMaps = driver.getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
    const bool always32 = driver.getTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT);
    driver.setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    driver.setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, true);
    texture = driver.addTexture(size, name.c_str(), irr::video::ECF_A8R8G8B8);
    driver.setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
    driver.setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, always32);
    return texture;
}

// Writes the picture (straight ARGB) into the top-left corner of the texture, in the texture's
// own pixel format. False when the texture cannot be written (the null driver's textures).
bool Upload(irr::video::IVideoDriver& driver, irr::video::ITexture& texture, QImage picture)
{
    void* pixels = texture.lock(irr::video::ETLM_WRITE_ONLY);
    if (!pixels)
        return false;
    const irr::core::dimension2du size(static_cast<irr::u32>(picture.width()), static_cast<irr::u32>(picture.height()));
    // ARGB32 words in memory are Irrlicht's A8R8G8B8; the image converts them to the texture's format.
    IrrPtr<irr::video::IImage> image(
        driver.createImageFromData(irr::video::ECF_A8R8G8B8, size, picture.bits(), true, false));
    if (image)
        image->copyToScaling(pixels, size.Width, size.Height, texture.getColorFormat(), texture.getPitch());
    texture.unlock();
    return static_cast<bool>(image);
}

}  // namespace

void PaintedOverlay::Begin(irr::core::dimension2du size)
{
    const QSize wanted(static_cast<int>(size.Width), static_cast<int>(size.Height));
    if (canvas.size() != wanted) {
        canvas = QImage(wanted, QImage::Format_ARGB32_Premultiplied);
        canvas.setDotsPerMeterX(DotsPerMeter96);
        canvas.setDotsPerMeterY(DotsPerMeter96);
        canvas.fill(Qt::transparent);
    } else if (!painted.isEmpty()) {
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(painted, Qt::transparent);
    }
    painted = QRect();
}

void PaintedOverlay::Touch(const QRect& area)
{
    painted |= area.intersected(canvas.rect());
}

void PaintedOverlay::DrawText(irr::core::position2di topLeft, std::string_view text, const OverlayFont& font,
                              irr::video::SColor colour)
{
    // Qt's fonts exist only with a GUI application.
    if (text.empty() || canvas.isNull() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QPainter painter(&canvas);
    QFont qfont(QString::fromUtf8(font.family.data(), static_cast<qsizetype>(font.family.size())));
    qfont.setPointSizeF(font.points);
    painter.setFont(qfont);
    painter.setPen(ToQColor(colour));
    QRectF bounds;
    painter.drawText(QRectF(topLeft.X, topLeft.Y, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), &bounds);
    Touch(bounds.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void PaintedOverlay::DrawArrowLine(irr::core::position2di from, irr::core::position2di to, float width,
                                   irr::video::SColor colour)
{
    if (canvas.isNull())
        return;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor qcolour = ToQColor(colour);
    painter.setPen(QPen(qcolour, width, Qt::SolidLine, Qt::FlatCap));
    const QPointF a = ToQPoint(from);
    const QPointF b = ToQPoint(to);
    painter.drawLine(a, b);

    const QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    const double head = 4.0 + 2.0 * width;  // arrow length in pixels
    const double margin = head + width;
    if (length > 0.0) {
        const QPointF unit = along / length;
        const QPointF normal(-unit.y(), unit.x());
        painter.setPen(Qt::NoPen);
        painter.setBrush(qcolour);
        for (const auto& [tip, back] : {std::pair{a, unit}, std::pair{b, -unit}}) {
            QPainterPath arrow;
            arrow.moveTo(tip);
            arrow.lineTo(tip + back * head + normal * head * 0.5);
            arrow.lineTo(tip + back * head - normal * head * 0.5);
            arrow.closeSubpath();
            painter.drawPath(arrow);
        }
    }
    const int grow = static_cast<int>(std::ceil(margin));
    Touch(QRect(ToQPoint(from), ToQPoint(to)).normalized().adjusted(-grow, -grow, grow, grow));
}

void PaintedOverlay::DrawImage(irr::core::position2di topLeft, const QImage& image)
{
    if (canvas.isNull() || image.isNull())
        return;
    QPainter painter(&canvas);
    painter.drawImage(ToQPoint(topLeft), image);
    Touch(QRect(ToQPoint(topLeft), image.size()));
}

void PaintedOverlay::End(irr::video::IVideoDriver& driver)
{
    if (painted.isEmpty())
        return;
    const int firstColumn = painted.left() / TileSize;
    const int lastColumn = painted.right() / TileSize;
    const int firstRow = painted.top() / TileSize;
    const int lastRow = painted.bottom() / TileSize;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QRect tile = QRect(column * TileSize, row * TileSize, TileSize, TileSize).intersected(canvas.rect());
            irr::video::ITexture* texture = TileTexture(driver, column, row);
            if (!texture || !Upload(driver, *texture, canvas.copy(tile).convertToFormat(QImage::Format_ARGB32)))
                continue;
            driver.draw2DImage(texture, irr::core::position2di(tile.x(), tile.y()),
                               irr::core::recti(0, 0, tile.width(), tile.height()), nullptr,
                               irr::video::SColor(0xFFFFFFFF), true);
        }
    }
}

void RecordingOverlay::Begin(irr::core::dimension2du size)
{
    items.clear();
    frameSize = size;
    ++begun;
}

void RecordingOverlay::DrawText(irr::core::position2di topLeft, std::string_view text, const OverlayFont& font,
                                irr::video::SColor colour)
{
    Item item;
    item.kind = Kind::Text;
    item.at = topLeft;
    item.text = text;
    item.font = font;
    item.colour = colour;
    items.push_back(std::move(item));
}

void RecordingOverlay::DrawArrowLine(irr::core::position2di from, irr::core::position2di to, float width,
                                     irr::video::SColor colour)
{
    Item item;
    item.kind = Kind::ArrowLine;
    item.at = from;
    item.to = to;
    item.colour = colour;
    item.width = width;
    items.push_back(std::move(item));
}

void RecordingOverlay::DrawImage(irr::core::position2di topLeft, const QImage& image)
{
    Item item;
    item.kind = Kind::Image;
    item.at = topLeft;
    item.imageSize = irr::core::dimension2di(image.width(), image.height());
    items.push_back(std::move(item));
}

void RecordingOverlay::End(irr::video::IVideoDriver&)
{
    ++ended;
}

}  // namespace quvavr
