// The live measuring line and its millimetre label.
#include "paving/model/TDimension.h"

#include "paving/model/TMyCanvas.h"

#include "protocol/Units.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace paving {

using protocol::PixelsToMm;

namespace {

// "黑体" is rarely installed on Linux: the CJK sans-serif the setup installs stands in for it.
QFont LabelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("黑体"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10.0);
    return font;
}

}  // namespace

TDimension::TDimension(TMyCanvas& canvas) : TObjectWD(canvas, "dimension")
{
    // A measuring line has no fill of its own.
    FillPicture = QImage();
}

void TDimension::Draw()
{
    if (!FromPoint || !ToPoint)
        return;
    QPainter& painter = *TargetGraphics;
    painter.setPen(QPen(QColor(0, 0, 0), 1.0));
    painter.drawLine(*FromPoint, *ToPoint);
    LabelText = DimensionLabel(*FromPoint, *ToPoint, Canvas.MmPerPixel);
    painter.setFont(LabelFont());
    const QPoint origin = DimensionLabelOrigin(*FromPoint, *ToPoint);
    painter.drawText(QRectF(origin, QSizeF(1000, 100)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdString(LabelText));
}

std::string DimensionLabel(QPoint from, QPoint to, float mmPerPixel)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const auto mm = static_cast<long long>(PixelsToMm(std::sqrt(dx * dx + dy * dy), mmPerPixel));
    return std::to_string(mm) + "mm";
}

QPoint DimensionLabelOrigin(QPoint from, QPoint to)
{
    return QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
}

}  // namespace paving
