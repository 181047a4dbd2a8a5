// The text object: measuring, the turned outline, drawing, its record, moves and copies.
#include "paving/model/TText.h"

#include "paving/model/DesignRecord.h"
#include "paving/model/TMyCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>

#include <cmath>
#include <numbers>

namespace paving {

// Measures a text in its font, turns the measured box into a rotated outline and paints the words
// under the same rotation. The order matters: the font comes first, then the bounds, then the
// outline, which is computed from the bounds. Changing the font or reading a record does not
// measure again, so both later steps must follow. A size of zero or less leaves the font at its
// default size.
QFont MakeTextFont(const std::string& name, int size)
{
    QFont font;
    font.setFamilies({QString::fromStdString(name), QStringLiteral("黑体"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setStyleHint(QFont::SansSerif);
    if (size > 0)
        font.setPointSize(size);
    return font;
}

TText::TText(TMyCanvas& canvas) : Shape(canvas, "text")
{
    TextFont = MakeTextFont(FontName, FontSize);
    // A text has no fill.
    FillPicture = QImage();
}

void TText::SetFont(const std::string& name, int size)
{
    // The name and size are kept beside the font because the record stores them, not the QFont.
    FontName = name;
    FontSize = size;
    TextFont = MakeTextFont(name, size);
}

void TText::UpdateBounds()
{
    // Measured on the canvas bitmap, 96 dots per inch like the surface it is drawn on.
    const QFontMetricsF metrics(TextFont, &Canvas.CanvasBitmap);
    // The box is far larger than a text needs, so the result is the size of the words themselves.
    // Draw uses the same box and alignment, which keeps the measured and painted places together.
    const QRectF layout(QPointF(Position), QSizeF(1e6, 1e6));
    MeasuredBox = metrics.boundingRect(layout, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(Text));
    // The casts drop fractions: a width of 83.7 becomes 83, while MeasuredBox keeps the exact
    // value.
    Bounds = QRect(static_cast<int>(MeasuredBox.x()), static_cast<int>(MeasuredBox.y()),
                   static_cast<int>(MeasuredBox.width()), static_cast<int>(MeasuredBox.height()));
}

void TText::BuildPath()
{
    const double x0 = Bounds.x();
    const double y0 = Bounds.y();
    const double w = Bounds.width();
    const double h = Bounds.height();
    const double a = TextAngle * std::numbers::pi / 180.0;
    const auto trunc = [](double v) { return static_cast<int>(v); };
    // Corners run round from the top left. For Bounds at (100, 50), 80 by 20, turned 90 degrees,
    // p1 is (100, 130), p2 (80, 130) and p3 (80, 50).
    const QPoint p0(Bounds.x(), Bounds.y());
    const QPoint p1(trunc(std::cos(a) * w + x0), trunc(std::sin(a) * w + y0));
    const QPoint p3(trunc(x0 - std::sin(a) * h), trunc(std::cos(a) * h + y0));
    // Built from p3, already truncated, so p3 has to be computed first.
    const QPoint p2(trunc(std::cos(a) * w + p3.x()), trunc(std::sin(a) * w + p3.y()));
    Path = QPainterPath();
    Path.addPolygon(QPolygon({p0, p1, p2, p3}));
    Path.closeSubpath();
}

void TText::Draw()
{
    QPainter& painter = *TargetGraphics;
    // Path is already turned, so it is stroked before the painter rotates; afterwards it would be
    // turned twice.
    if (Selected == 1)
        painter.strokePath(Path, QPen(QColor(255, 0, 0), 1.0));
    painter.save();
    // Qt applies the last call to the points first: Position goes to the origin, the text turns
    // there, then it moves back. Position itself stays fixed.
    painter.translate(Position);
    painter.rotate(TextAngle);
    painter.translate(-Position);
    painter.setFont(TextFont);
    painter.setPen(QColor::fromRgba(TextColor));
    painter.drawText(QRectF(QPointF(Position), QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(Text));
    // Undoes the rotation, font and pen, which would otherwise carry over to whatever this painter
    // draws next.
    painter.restore();
}

void TText::SaveGeometry(RecordWriter& record) const
{
    record.WriteString(PointToText(Position));
    record.WriteInt(TextAngle);
    record.WriteString(Text);
    record.WriteString(FontName);
    record.WriteInt(FontSize);
    record.WriteString(ColorToText(TextColor));
}

bool TText::LoadGeometry(RecordReader& record)
{
    // Each read runs only if the one before succeeded, so a valid colour proves that all earlier
    // values are present. Members are assigned after that test, and a failed load leaves the text
    // unchanged.
    const std::optional<QPoint> position = ReadPoint(record);
    const std::optional<std::int32_t> angle = position ? record.ReadInt() : std::nullopt;
    std::optional<std::string> text = angle ? record.ReadString() : std::nullopt;
    std::optional<std::string> fontName = text ? record.ReadString() : std::nullopt;
    const std::optional<std::int32_t> fontSize = fontName ? record.ReadInt() : std::nullopt;
    const std::optional<std::string> colorText = fontSize ? record.ReadString() : std::nullopt;
    const std::optional<QRgb> color = colorText ? TextToColor(*colorText) : std::nullopt;
    if (!color)
        return false;
    Position = *position;
    TextAngle = *angle;
    Text = std::move(*text);
    SetFont(*fontName, *fontSize);
    TextColor = *color;
    return true;
}

void TText::Move(int x0, int y0, int x1, int y1)
{
    const QPoint by(x1 - x0, y1 - y0);
    Position += by;
    MeasuredBox.translate(by);
    // The bounds come before the outline here, the reverse of the regions, because BuildPath reads
    // Bounds.
    UpdateBounds();
    BuildPath();
}

std::shared_ptr<TObjectWD> TText::Clone() const
{
    auto copy = std::make_shared<TText>(Canvas);
    copy->Position = Position;
    copy->TextAngle = TextAngle;
    copy->Text = Text;
    copy->FontName = FontName;
    copy->FontSize = FontSize;
    copy->TextFont = TextFont;
    copy->TextColor = TextColor;
    // Measuring needs the copied position, words and font, so it comes after them.
    copy->UpdateBounds();
    copy->BuildPath();
    return copy;
}

}  // namespace paving
