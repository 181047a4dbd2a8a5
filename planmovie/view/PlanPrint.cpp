// Printing the plan.
#include "planmovie/view/PlanPrint.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace planmovie {

namespace {

constexpr int Scales[] = {20, 25, 50, 75, 100, 150, 200, 250, 300, 400, 500, 750, 1000, 1500, 2000, 2500, 5000};
constexpr double MillimetresPerUnit = 20;
constexpr double MarginMm = 10;
constexpr double FooterMm = 12;

}  // namespace

int PrintScale(const PlanRect& plan, double pageWidthMm, double pageHeightMm)
{
    const double width = plan.Width() * MillimetresPerUnit, height = plan.Height() * MillimetresPerUnit;
    for (const int scale : Scales)
        if (width / scale <= pageWidthMm && height / scale <= pageHeightMm)
            return scale;
    return Scales[std::size(Scales) - 1];
}

bool PrintPlan(const PlanDocument& document, QPaintDevice& device, double printableWidthMm,
               const PaintOptions& options)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double pixelsPerMm = device.width() / (printableWidthMm > 0 ? printableWidthMm : device.widthMM());
    const double pageWidth = device.width() / pixelsPerMm, pageHeight = device.height() / pixelsPerMm;
    const PlanRect plan = document.Bounds();
    const double drawWidth = pageWidth - 2 * MarginMm, drawHeight = pageHeight - 2 * MarginMm - FooterMm;
    painter.fillRect(QRectF(0, 0, device.width(), device.height()), Qt::white);
    if (!plan.Empty() && drawWidth > 0 && drawHeight > 0) {
        const int scale = PrintScale(plan, drawWidth, drawHeight);
        const double unitsToPixels = MillimetresPerUnit / scale * pixelsPerMm;
        // The plan centred in the drawing area.
        const double areaCentreX = pixelsPerMm * pageWidth / 2;
        const double areaCentreY = pixelsPerMm * (MarginMm + drawHeight / 2);
        QTransform transform;
        transform.translate(areaCentreX, areaCentreY);
        transform.scale(unitsToPixels, unitsToPixels);
        transform.translate(-(plan.left + plan.right) / 2, -(plan.top + plan.bottom) / 2);
        painter.setTransform(transform);
        PlanPainter(painter).Draw(document, nullptr, options);
        painter.resetTransform();
        QFont font = painter.font();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(4 * pixelsPerMm))));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF footer(0, pixelsPerMm * (pageHeight - MarginMm - FooterMm), device.width(), pixelsPerMm * FooterMm);
        painter.drawText(footer, Qt::AlignCenter, QStringLiteral("比例 1:%1").arg(scale));
    }
    return painter.end();
}

}  // namespace planmovie
