// The shared parts of the drawable objects: picture restore, the laying fill, the running-bond
// tile, the opacity filter and the point and colour texts of the design file.
#include "paving/model/TObjectWD.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TMyCanvas.h"

#include "designer/UpubfuntionKeys.h"

#include "protocol/Units.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <cmath>

namespace paving {

using protocol::MmToPixels;

// A new object has HasPicture 0, so the restore gives it the plain FillColor fill. The canvas is
// held by reference and its picture cache is used here already, so it must be alive now and
// outlive the object.
TObjectWD::TObjectWD(TMyCanvas& canvas, std::string typeName) : TypeName(std::move(typeName)), Canvas(canvas)
{
    RestorePicture();
}

// FillPicture is derived from HasPicture, PictureBytes, Alpha and FillColor, and must be restored
// after a change to one of them. HasPicture 1 without bytes falls back to the plain colour.
void TObjectWD::RestorePicture()
{
    FillPicture = HasPicture == 1 && PictureBytes ? Canvas.Pictures.Picture(PictureBytes, Alpha)
                                                  : Canvas.Pictures.Plain(FillColor);
}

void TObjectWD::TakeMaterial(const PictureBlock& bytes, int width, int height, int angle, int fillMode,
                             std::string productRecord)
{
    ProductRecord = std::move(productRecord);
    PictureBytes = bytes;
    PictureByteCount = bytes ? static_cast<int>(bytes->size()) : 0;
    HasPicture = 1;
    // Reads the bytes and the flag, so it follows both. Size, angle and fill mode play no part in
    // the cached picture; FillRegion applies them at each draw. Alpha stays as the object had it.
    RestorePicture();
    MaterialHeight = height;
    MaterialWidth = width;
    MaterialAngle = angle;
    FillMode = fillMode;
}

void TObjectWD::FillRegion(const QPainterPath& path, QPoint anchor) const
{
    // Valid only inside Draw: the canvas sets the painter just before that call and clears it
    // right after.
    QPainter& painter = *TargetGraphics;
    const QPen pen(Selected == 1 ? QColor(255, 0, 0) : QColor(0, 0, 0), 1.0);
    if (!FillPicture.isNull()) {
        const int picW = FillPicture.width();
        const int picH = FillPicture.height();
        // Single precision, as the laying scale has always been computed: millimetres per
        // picture pixel times canvas pixels per millimetre.
        const float pixelsPerMm = MmToPixels(1.0f, Canvas.MmPerPixel);
        // With a 600 mm material and a picture 300 pixels wide, a picture pixel stands for 2 mm;
        // at 0.25 canvas pixels per millimetre the scale is 0.5, and the picture repeats every 150
        // canvas pixels. The null check above keeps picW and picH from being zero.
        const float tileX = (float(MaterialWidth) / float(picW)) * pixelsPerMm;
        const float tileY = (float(MaterialHeight) / float(picH)) * pixelsPerMm;
        const double atX = anchor.x() + OffsetX;
        const double atY = anchor.y() + OffsetY;
        QBrush brush;
        switch (FillMode) {
        case FillTile:
            brush = QBrush(FillPicture);
            brush.setTransform(LayingTransform(atX, atY, tileX, tileY, MaterialAngle));
            break;
        // The scale comes from Bounds instead of the material size, so Bounds must be up to date
        // before drawing. At angle 0 one copy is exactly as large as the bounds.
        case FillWhole:
            brush = QBrush(FillPicture);
            brush.setTransform(LayingTransform(atX, atY, double(Bounds.width()) / picW, double(Bounds.height()) / picH,
                                               MaterialAngle));
            break;
        case FillRunningBond:
            brush = QBrush(RunningBondTile(FillPicture, picW, picH));
            brush.setTransform(LayingTransform(atX, atY, tileX, tileY, MaterialAngle));
            break;
        default:
            break;
        }
        // A mode outside the three patterns, such as FillOriginal, leaves the brush without a
        // texture, and the region gets no fill.
        if (brush.style() == Qt::TexturePattern)
            painter.fillPath(path, brush);
    }
    if (Selected == 1)
        painter.strokePath(path, pen);
    // The pen depends on Selected alone, so an unnamed object that is selected gets a red outline
    // here too.
    if (Name.empty())
        painter.strokePath(path, pen);
}

// Offsets, name, selection flag and bounds are not copied; the copy keeps its own. The picture
// bytes are shared, not duplicated.
void TObjectWD::CopyMaterialTo(TObjectWD& copy) const
{
    copy.FillColor = FillColor;
    copy.HasPicture = HasPicture;
    copy.Alpha = Alpha;
    copy.PictureByteCount = PictureByteCount;
    copy.PictureBytes = PictureBytes;
    // Must come after the colour, flag, opacity and bytes, from which it picks the fill.
    copy.RestorePicture();
    copy.FillMode = FillMode;
    copy.MaterialWidth = MaterialWidth;
    copy.MaterialHeight = MaterialHeight;
    copy.MaterialAngle = MaterialAngle;
    copy.ProductRecord = ProductRecord;
}

void TObjectWD::SaveMaterial(RecordWriter& record) const
{
    // The count written is that of the bytes written, so the record stays readable whatever
    // the fields say.
    const QByteArray picture = PictureBytes && PictureByteCount > 0 ? PictureBytes->left(PictureByteCount) : QByteArray();
    // LoadMaterial reads these nine numbers by position, so an item added or moved here must
    // change there as well, or the design files no longer read back.
    for (const int value : {MaterialWidth, MaterialHeight, MaterialAngle, Alpha, OffsetX, OffsetY, FillMode, HasPicture,
                            static_cast<int>(picture.size())})
        record.WriteInt(value);
    record.WriteBytes(picture);
    record.WriteString(ColorToText(FillColor));
}

// Fields are overwritten as they are read, so after a false answer the object is half loaded and
// not fit for use.
bool TObjectWD::LoadMaterial(RecordReader& record)
{
    int* const fields[] = {&MaterialWidth, &MaterialHeight, &MaterialAngle, &Alpha,           &OffsetX,
                           &OffsetY,       &FillMode,       &HasPicture,    &PictureByteCount};
    for (int* field : fields) {
        const std::optional<std::int32_t> value = record.ReadInt();
        if (!value)
            return false;
        *field = *value;
    }
    std::optional<QByteArray> bytes = record.ReadBytes(PictureByteCount);
    if (!bytes)
        return false;
    // A count of zero leaves no bytes, and the restore below then uses the plain colour, even with
    // HasPicture 1.
    PictureBytes =
        PictureByteCount > 0 ? Canvas.Pictures.Held(std::make_shared<const QByteArray>(std::move(*bytes))) : nullptr;
    const std::optional<std::string> colorText = record.ReadString();
    const std::optional<QRgb> color = colorText ? TextToColor(*colorText) : std::nullopt;
    if (!color)
        return false;
    FillColor = *color;
    RestorePicture();
    // A null fill means that the picture bytes did not decode, which refuses the record.
    return !FillPicture.isNull();
}

int WholeDistance(QPoint a, QPoint b)
{
    // Taken in double so that neither the differences nor their squares overflow an int. Offsets
    // of 2 and 2 give 2.83, returned as 2.
    const double dx = double(a.x()) - b.x();
    const double dy = double(a.y()) - b.y();
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

QTransform LayingTransform(double translateX, double translateY, double scaleX, double scaleY, int angle)
{
    // Each step applies before the one set up ahead of it: a picture point is rotated, then
    // scaled, then moved.
    QTransform transform;
    // With a move of (100, 40), scales of 0.5 and an angle of 90, picture point (20, 10) turns to
    // (-10, 20), shrinks to (-5, 10) and lands at (95, 50).
    transform.translate(translateX, translateY);
    transform.scale(scaleX, scaleY);
    transform.rotate(angle);
    return transform;
}

QImage RunningBondTile(const QImage& picture, int width, int height)
{
    // The cells are laid out by the picture's own height H and the joints by the height passed in,
    // so the two must be equal for the joints to fall on the course edges.
    const double w = width;
    const double h = height;
    const double H = picture.height();
    QImage tile(width, 2 * height, QImage::Format_ARGB32);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QBrush brush(picture);
    // The brush is shared by the three cells; each call replaces its transform, so no shift
    // carries over to the next.
    const auto fillCell = [&](double shiftX, double shiftY, const QPolygonF& cell) {
        QTransform shift;
        shift.translate(shiftX, shiftY);
        brush.setTransform(shift);
        QPainterPath path;
        path.addPolygon(cell);
        path.closeSubpath();
        painter.fillPath(path, brush);
    };
    // Each cell is enlarged by a pixel on every side so that no seam shows between courses.
    fillCell(0, 0, QPolygonF({{0, -1}, {w, -1}, {w + 1, 0}, {w + 1, H}, {w, H + 1}, {0, H + 1}, {-1, H}, {-1, 0}}));
    // The lower course swaps the picture's halves. At a width of 200, tile columns 0 to 100 show
    // picture columns 100 to 200 here, and the next cell shows picture columns 0 to 100 in the
    // right half.
    fillCell(-w / 2, H,
             QPolygonF({{0, H - 1}, {w / 2, H - 1}, {w / 2 + 1, H}, {w / 2 + 1, 2 * H}, {w / 2, 2 * H + 1},
                        {0, 2 * H + 1}, {-1, 2 * H}, {-1, H}}));
    fillCell(w / 2, H,
             QPolygonF({{w / 2, H - 1}, {w, H - 1}, {w + 1, H}, {w + 1, 2 * H}, {w, 2 * H + 1}, {w / 2, 2 * H + 1},
                        {w / 2 - 1, 2 * H}, {w / 2 - 1, H}}));
    // Joints are drawn last, over the enlarged cell edges. Their width is in picture pixels, so it
    // scales with the laid material.
    painter.setPen(QPen(Qt::white, 4.0));
    painter.drawLine(QPointF(-1, 1), QPointF(w + 1, 1));
    painter.drawLine(QPointF(1, 0), QPointF(1, h));
    painter.drawLine(QPointF(w, 0), QPointF(w, h));
    painter.drawLine(QPointF(0, h), QPointF(w, h));
    // The lower course has its only upright joint in the middle, where the picture's two edges
    // meet. At the tile's sides the picture runs on into the next copy.
    painter.drawLine(QPointF(w / 2, h), QPointF(w / 2, 2 * h));
    painter.drawLine(QPointF(-1, 2 * h), QPointF(w + 1, 2 * h));
    return tile;
}

QImage ApplyAlpha(const QImage& picture, int alpha)
{
    // A 24-bit picture (a JPEG) has no alpha byte to set: it becomes 32-bit first.
    QImage copy = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < copy.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x) {
            // The alpha is replaced, not multiplied: a half-transparent pixel becomes opaque at
            // 255. Fully transparent pixels are left out so that a cut-out picture keeps its
            // shape.
            if (qAlpha(row[x]) != 0)
                row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
        }
    }
    return copy;
}

std::string PointToText(QPoint point)
{
    return std::to_string(point.x()) + "," + std::to_string(point.y());
}

std::string ColorToText(QRgb color)
{
    return std::to_string(qRed(color)) + "," + std::to_string(qGreen(color)) + "," + std::to_string(qBlue(color));
}

std::optional<QPoint> TextToPoint(std::string_view text)
{
    // Splits at the first comma, so further commas would fall into the y part.
    const std::size_t comma = text.find(',');
    int x = 0;
    int y = 0;
    if (comma == std::string_view::npos || !designer::TryStrToInt(text.substr(0, comma), x)
        || !designer::TryStrToInt(text.substr(comma + 1), y))
        return std::nullopt;
    return QPoint(x, y);
}

std::optional<QRgb> TextToColor(std::string_view text)
{
    const std::size_t first = text.find(',');
    const std::size_t last = text.rfind(',');
    int r = 0;
    int g = 0;
    int b = 0;
    // Equal positions mean one comma or none, both refused. In "175,20,30" the commas are at 3 and
    // 6, and the middle part is the 2 characters from position 4.
    if (first == last || !designer::TryStrToInt(text.substr(0, first), r)
        || !designer::TryStrToInt(text.substr(first + 1, last - first - 1), g)
        || !designer::TryStrToInt(text.substr(last + 1), b))
        return std::nullopt;
    // The text carries no alpha, so a colour read back is opaque; the object's opacity is stored
    // apart, in Alpha.
    return qRgba(r, g, b, 255);
}

}  // namespace paving
