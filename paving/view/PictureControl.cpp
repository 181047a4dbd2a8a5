// The picture control and its panel.
#include "paving/view/PictureControl.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace paving {

// Two plain widgets that draw and report, leaving decisions to the callbacks set on them; an unset
// callback is skipped. PictureControl paints an image it does not own and passes on mouse events
// and material drags, while DrawingPanel reports presses and size changes.
PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setCursor(Qt::CrossCursor);
    // Moves are reported without a button held as well.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole control itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureControl::SetPicture(const QImage& shown)
{
    // Only the address is kept; a caller that changes the image in place has to call again to get
    // a repaint.
    picture = &shown;
    update();
}

void PictureControl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!picture || picture->isNull())
        return;
    const QSize fitted = picture->size().scaled(size(), Qt::KeepAspectRatio);
    // Centres the fitted picture: a 100 by 100 image in a 300 by 200 control is drawn 200 by 200
    // at x 50, y 0.
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, *picture);
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(*event);
}

void PictureControl::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(*event);
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(*event);
}

DrawingPanel::DrawingPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel3"));
}

void DrawingPanel::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(*event);
}

void DrawingPanel::resizeEvent(QResizeEvent* /*event*/)
{
    if (OnResize)
        OnResize();
}

int SnapToPictureEdge(int coordinate, int size)
{
    // With a size of 500, 9 gives 0, 10 and 490 stay, and 491 gives 500. Points outside the
    // picture, such as -3 or 520, land on the nearer edge too.
    if (coordinate < 10)
        return 0;
    if (coordinate > size - 10)
        return size;
    return coordinate;
}

void PictureControl::dragEnterEvent(QDragEnterEvent* event)
{
    // An enter event is also a move event, so entering already reports the first point.
    dragMoveEvent(event);
}

void PictureControl::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(MaterialMimeType))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (OnMaterialDragOver)
        OnMaterialDragOver(event->position().toPoint());
}

void PictureControl::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(MaterialMimeType))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (OnMaterialDrop)
        OnMaterialDrop(event->position().toPoint());
}

}  // namespace paving
