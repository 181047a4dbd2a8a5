// The laying canvas's view geometry: view-to-canvas conversions, placing, fitting and zooming
// the picture control in its panel, and the bitmaps a new scene size makes.
#include "paving/model/TMyCanvas.h"

#include <algorithm>

namespace paving {

int TMyCanvas::ViewToCanvasX(int x) const
{
    const int view = host.ViewRect().width();
    return view > 0 ? static_cast<int>(std::int64_t(x) * CanvasBitmap.width() / view) : 0;
}

int TMyCanvas::ViewToCanvasY(int y) const
{
    const int view = host.ViewRect().height();
    return view > 0 ? static_cast<int>(std::int64_t(y) * CanvasBitmap.height() / view) : 0;
}

int TMyCanvas::CanvasToViewY(int y) const
{
    const int canvas = CanvasBitmap.height();
    return canvas > 0 ? static_cast<int>(std::int64_t(y) * host.ViewRect().height() / canvas) : 0;
}

void TMyCanvas::PlaceView(QRect& view) const
{
    const QRect panel = host.PanelRect();
    const int border = host.PanelBorder();
    view.moveTo((panel.width() - view.width()) / 2 + panel.left() + border,
                (panel.height() - view.height()) / 2 + panel.top() + border);
}

void TMyCanvas::MakeBitmaps(int width, int height)
{
    QRect view(0, 0, width, height);
    PlaceView(view);
    host.SetViewRect(view);
    // Bitmaps of the same size are kept and filled anew: the first touch of a fresh bitmap's pages
    // costs more than the rest of opening a design of thousands of tiles. Other sizes drop the
    // old ones first, so that the peak never holds both.
    if (CanvasBitmap.size() != QSize(width, height) || ViewPicture.size() != QSize(width, height)) {
        CanvasBitmap = QImage();
        ViewPicture = QImage();
        CanvasBitmap = QImage(width, height, QImage::Format_RGB32);
        ViewPicture = QImage(width, height, QImage::Format_RGB32);
    }
    // Labels are sized in points: the bitmap is 96 dpi whatever the screen.
    CanvasBitmap.setDotsPerMeterX(3780);
    CanvasBitmap.setDotsPerMeterY(3780);
    CanvasBitmap.fill(Qt::white);
    ViewPicture.fill(QColor(175, 175, 175));
}

void TMyCanvas::FitToWindow()
{
    QRect view = host.ViewRect();
    if (view.width() < 1 || view.height() < 1)
        return;
    const QRect panel = host.PanelRect();
    const int border = host.PanelBorder();
    const float aspect = float(view.width()) / float(view.height());
    if (std::int64_t(panel.height()) * view.width() < std::int64_t(panel.width()) * view.height()) {
        view.setHeight(panel.height() - 2 * border);
        view.setWidth(static_cast<int>(view.height() * aspect));
    } else {
        view.setWidth(panel.width() - 2 * border);
        view.setHeight(static_cast<int>(view.width() / aspect));
    }
    // A panel squeezed to nothing must not leave a control that the conversions divide by.
    view.setWidth(std::max(view.width(), MinViewSide));
    view.setHeight(std::max(view.height(), MinViewSide));
    PlaceView(view);
    host.SetViewRect(view);
}

void TMyCanvas::ZoomTo(double factor)
{
    QRect view = host.ViewRect();
    view.setWidth(std::max(static_cast<int>(ViewPicture.width() * factor), MinViewSide));
    view.setHeight(std::max(static_cast<int>(factor * ViewPicture.height()), MinViewSide));
    host.SetViewRect(view);
}

void TMyCanvas::WheelZoom(int notches)
{
    QRect view = host.ViewRect();
    for (; notches > 0; --notches)
        view.adjust(-1, -1, 1, 1);
    for (; notches < 0; ++notches) {
        // The conversions divide by the control's size: it stops shrinking at the floor.
        if (view.width() - 2 < MinViewSide || view.height() - 2 < MinViewSide)
            break;
        view.adjust(1, 1, -1, -1);
    }
    host.SetViewRect(view);
}

}  // namespace paving
