// The image tool's image area and handles.
#include "designer/MaptoolCanvas.h"

#include "designer/imagetools/Handles.h"

#include <QMouseEvent>
#include <QPainter>

namespace designer {

MaptoolCanvas::MaptoolCanvas(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void MaptoolCanvas::ClearOverlay()
{
    outline.reset();
    quad.reset();
    update();
}

void MaptoolCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // QRect's right() is left + width - 1, so taking one more off draws the picture a pixel
        // smaller each way: a 100 × 80 shownRect at 0,0 is filled from 0,0 to 98,78, that is 99 ×
        // 79 pixels.
        painter.drawImage(QRect(shownRect.topLeft(), QPoint(shownRect.right() - 1, shownRect.bottom() - 1)), picture);
    }
    painter.setBrush(Qt::NoBrush);
    if (outline) {
        painter.setPen(QPen(outlineColour, 1, outlineStyle));
        painter.drawRect(*outline);
    }
    if (quad) {
        painter.setPen(QPen(QColor(255, 0, 255), 1));
        painter.drawPolygon(quad->data(), int(quad->size()));
    }
}

void MaptoolCanvas::mousePressEvent(QMouseEvent* event)
{
    if (onPress)
        onPress(*event);
}

void MaptoolCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(*event);
}

void MaptoolCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (onRelease)
        onRelease(*event);
}

MaptoolHandle::MaptoolHandle(QWidget* parent) : QWidget(parent)
{
    resize(imagetools::HandleSide, imagetools::HandleSide);
    // A child hidden explicitly stays hidden when its parent is shown, so a handle appears only
    // once it is shown itself.
    hide();
}

void MaptoolHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen puts the right and bottom edges just past the rectangle's size; one less
    // each way keeps them inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MaptoolHandle::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MaptoolHandle::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void MaptoolHandle::mouseMoveEvent(QMouseEvent* event)
{
    // Measured from the handle's own corner, so it can be negative or exceed the side once the
    // cursor leaves the handle.
    if ((event->buttons() & Qt::LeftButton) && onDrag)
        onDrag(event->position().toPoint(), event->modifiers());
}

}  // namespace designer
