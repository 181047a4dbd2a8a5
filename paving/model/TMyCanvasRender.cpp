// The laying canvas's redraw: the background by its laying pattern, the objects, the drag
// preview, the copy into the view picture through the outline, and the pictures written from
// the canvas bitmap.
#include "paving/model/TMyCanvas.h"

#include "platform/fs/Files.h"

#include "protocol/Units.h"

#include <QBrush>
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cstring>

namespace paving {

using protocol::MmToPixels;

namespace {

void DrawObject(QPainter& scene, TObjectWD& object)
{
    object.TargetGraphics = &scene;
    object.Draw();
    object.TargetGraphics = nullptr;
}

void PrepareScene(QPainter& scene)
{
    scene.setRenderHint(QPainter::Antialiasing);
    scene.setRenderHint(QPainter::SmoothPixmapTransform);
}

}  // namespace

void TMyCanvas::Render()
{
    // Anything may have changed: the next live frame lays the objects anew.
    layerValid = false;
    laidLayer = QImage();
    {
        QPainter scene(&CanvasBitmap);
        PrepareScene(scene);
        DrawLaid(scene, nullptr);
        DrawOnTop(scene, nullptr);
    }
    ComposeView();
}

void TMyCanvas::RenderLive(const TObjectWD* moving)
{
    if (!layerValid || layerLeavesOut != moving || laidLayer.size() != CanvasBitmap.size()) {
        laidLayer = QImage(CanvasBitmap.size(), CanvasBitmap.format());
        QPainter layer(&laidLayer);
        PrepareScene(layer);
        DrawLaid(layer, moving);
        layerValid = true;
        layerLeavesOut = moving;
    }
    // A straight copy: the canvas bitmap must not share the layer, or painting would detach it anyway.
    std::memcpy(CanvasBitmap.bits(), laidLayer.constBits(), std::size_t(laidLayer.sizeInBytes()));
    {
        QPainter scene(&CanvasBitmap);
        PrepareScene(scene);
        DrawOnTop(scene, moving);
    }
    ComposeView();
}

void TMyCanvas::DrawLaid(QPainter& scene, const TObjectWD* skipped)
{
    // Cleared even under a map: a mode that draws no map must not show the last frame.
    scene.fillRect(CanvasBitmap.rect(), QColor::fromRgba(BackgroundColor));
    if (!BackgroundPicture.isNull())
        DrawBackground(scene, BackgroundPicture);
    for (const auto& object : Objects)
        if (object.get() != skipped)
            DrawObject(scene, *object);
}

void TMyCanvas::DrawOnTop(QPainter& scene, const TObjectWD* moving)
{
    // While it moves, the moving object is drawn over the rest; the next Render restores its place.
    for (const auto& object : Objects)
        if (object.get() == moving)
            DrawObject(scene, *object);
    for (const auto& object : TempObjects)
        DrawObject(scene, *object);
    if (DraggingMaterial)
        DrawDragPreview(scene);
}

void TMyCanvas::ComposeView()
{
    {
        QPainter view(&ViewPicture);
        const bool sameSize = ViewPicture.size() == CanvasBitmap.size();
        if (ClipEnabled) {
            view.fillRect(ViewPicture.rect(), QColor(175, 175, 175));
            QBrush brush(CanvasBitmap);
            brush.setTransform(QTransform::fromScale(double(ViewPicture.width()) / CanvasBitmap.width(),
                                                     double(ViewPicture.height()) / CanvasBitmap.height()));
            QPainterPath clip = ClipPath;
            clip.setFillRule(Qt::OddEvenFill);
            view.fillPath(clip, brush);
        } else if (sameSize) {
            view.setCompositionMode(QPainter::CompositionMode_Source);
            view.drawImage(0, 0, CanvasBitmap);
        } else {
            // Nearest pixels, as the texture brush draws them: the view only shows the canvas.
            view.drawImage(ViewPicture.rect(), CanvasBitmap);
        }
    }
    host.ShowViewPicture(ViewPicture);
}

void TMyCanvas::DrawBackground(QPainter& surface, const QImage& picture) const
{
    if (picture.isNull())
        return;
    const double picW = picture.width();
    const double picH = picture.height();
    const double mapX = MmToPixels(BackgroundMapWidth / picW, MmPerPixel);
    const double mapY = MmToPixels(BackgroundMapHeight / picH, MmPerPixel);
    QBrush brush;
    switch (BackgroundFillMode) {
    case FillTile:
        brush = QBrush(picture);
        brush.setTransform(LayingTransform(BackgroundOffsetX, BackgroundOffsetY, mapX, mapY, BackgroundAngle));
        break;
    case FillWhole:
        brush = QBrush(picture);
        brush.setTransform(LayingTransform(0, 0, CanvasBitmap.width() / picW, CanvasBitmap.height() / picH,
                                           BackgroundAngle));
        break;
    case FillRunningBond:
        brush = QBrush(RunningBondTile(picture, picture.width(), picture.height()));
        brush.setTransform(LayingTransform(BackgroundOffsetX, BackgroundOffsetY, mapX, mapY, BackgroundAngle));
        break;
    default:
        return;
    }
    surface.fillRect(QRect(0, 0, CanvasBitmap.width(), CanvasBitmap.height()), brush);
}

void TMyCanvas::DrawDragPreview(QPainter& surface) const
{
    if (MaterialPicture.isNull())
        return;
    const double m = MmPerPixel;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    if (CurrentFillMode == FillOriginal) {
        w = static_cast<int>(MmToPixels(MaterialWidth, m));
        h = static_cast<int>(MmToPixels(MaterialHeight, m));
        x = static_cast<int>(DragPoint.x() - MmToPixels(MaterialWidth, m) * 0.5);
        y = static_cast<int>(DragPoint.y() - MmToPixels(MaterialHeight, m) * 0.5);
    } else {
        w = h = static_cast<int>(m * 10);
        x = static_cast<int>(DragPoint.x() - m * 10 * 0.5);
        y = static_cast<int>(DragPoint.y() - m * 10 * 0.5);
    }
    QBrush brush(MaterialPicture);
    brush.setTransform(LayingTransform(x, y, double(w) / MaterialPicture.width(), double(h) / MaterialPicture.height(), 0));
    surface.fillRect(QRect(x, y, w, h), brush);
}

bool TMyCanvas::SaveCanvasPicture(const std::string& path, const std::string& mimeType) const
{
    return WritePicture(CanvasBitmap, path, mimeType);
}

bool WritePicture(const QImage& picture, const std::string& path, const std::string& mimeType)
{
    const std::optional<std::string> bytes = EncodePicture(picture, mimeType);
    return bytes && platform::fs::WriteFile(path, *bytes);
}

std::optional<std::string> EncodePicture(const QImage& picture, const std::string& mimeType)
{
    const QByteArray format = GetEncoderClsid(mimeType);
    if (format.isEmpty())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        return std::nullopt;
    return bytes.toStdString();
}

QByteArray GetEncoderClsid(const std::string& mimeType)
{
    // The exact MIME text, as the encoder list is searched: "image/jpg" finds nothing.
    const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(QByteArray::fromStdString(mimeType));
    return formats.isEmpty() ? QByteArray() : formats.first();
}

}  // namespace paving
