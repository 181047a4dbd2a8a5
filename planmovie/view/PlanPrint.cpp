// Printing the plan.
#include "planmovie/view/PlanPrint.h"

#include "protocol/Units.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace planmovie {

namespace {

// Renders the plan into an off-screen page image at 150 dots an inch, then stretches that image
// over the device. PrintPlan works out from the printable width how many device pixels make a
// millimetre, passes PrintScale the area left by margins and footer, and turns the chosen scale
// into the transform PlanPainter draws through. With an empty plan, or a page too small for
// margins and footer, the image stays blank but is still sent. The scales must stay in ascending
// order, as the first that fits is taken.
constexpr int Scales[] = {20, 25, 50, 75, 100, 150, 200, 250, 300, 400, 500, 750, 1000, 1500, 2000, 2500, 5000};
constexpr double MarginMm = 10;
constexpr double FooterMm = 12;
constexpr double PagePixelsPerMm = 150 / 25.4;  // 150 dots an inch

}  // namespace

int PrintScale(const PlanRect& plan, double pageWidthMm, double pageHeightMm)
{
    const double width = protocol::PlanUnitsToMm(plan.Width()), height = protocol::PlanUnitsToMm(plan.Height());
    // A larger denominator makes a smaller drawing, so the first fit is the largest one. A plan of
    // 9000 by 6000 mm on 190 by 265 mm is 360 mm wide at 1:25, too wide, but 180 by 120 mm at
    // 1:50, so 50 is returned.
    for (const int scale : Scales)
        if (width / scale <= pageWidthMm && height / scale <= pageHeightMm)
            return scale;
    // A plan too big for even the last scale is still printed at it and runs past the drawing
    // area.
    return Scales[std::size(Scales) - 1];
}

bool PrintPlan(const PlanDocument& document, QPaintDevice& device, double printableWidthMm,
               const PaintOptions& options)
{
    // Without a printable width the device's own width in millimetres is used. The one ratio also
    // serves the height, so device pixels are taken as square.
    const double devicePerMm = device.width() / (printableWidthMm > 0 ? printableWidthMm : device.widthMM());
    const double pageWidth = device.width() / devicePerMm, pageHeight = device.height() / devicePerMm;
    // The page is drawn as the screen draws the plan, at a fixed resolution: lines and labels
    // keep the sizes they have on the screen, whatever the printer's dots.
    QImage page(std::max(1, static_cast<int>(std::lround(pageWidth * PagePixelsPerMm))),
                std::max(1, static_cast<int>(std::lround(pageHeight * PagePixelsPerMm))), QImage::Format_RGB32);
    page.fill(Qt::white);
    const PlanRect plan = document.Bounds();
    const double drawWidth = pageWidth - 2 * MarginMm, drawHeight = pageHeight - 2 * MarginMm - FooterMm;
    if (!plan.Empty() && drawWidth > 0 && drawHeight > 0) {
        QPainter painter(&page);
        const int scale = PrintScale(plan, drawWidth, drawHeight);
        const double unitsToPixels = protocol::kMmPerPlanUnit / scale * PagePixelsPerMm;
        // The plan centred in the drawing area.
        QTransform transform;
        // Qt applies the last call to a point first: the plan's middle goes to the origin, is
        // scaled there, then moves to the middle of the drawing area.
        transform.translate(PagePixelsPerMm * pageWidth / 2, PagePixelsPerMm * (MarginMm + drawHeight / 2));
        transform.scale(unitsToPixels, unitsToPixels);
        transform.translate(-(plan.left + plan.right) / 2, -(plan.top + plan.bottom) / 2);
        painter.setTransform(transform);
        PlanPainter(painter).Draw(document, nullptr, options);
        // The footer is laid out in page pixels, so the plan's transform has to be gone before it
        // is drawn.
        painter.resetTransform();
        QFont font = painter.font();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(4 * PagePixelsPerMm))));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF footer(0, PagePixelsPerMm * (pageHeight - MarginMm - FooterMm), page.width(),
                            PagePixelsPerMm * FooterMm);
        painter.drawText(footer, Qt::AlignCenter, QStringLiteral("比例 1:%1").arg(scale));
    }
    QPainter printer;
    if (!printer.begin(&device))
        return false;
    printer.drawImage(QRectF(0, 0, device.width(), device.height()), page);
    return printer.end();
}

}  // namespace planmovie
