// The material thumbnail and its drag.
#include "paving/view/MaterialThumbnail.h"

#include "paving/view/PictureControl.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

namespace paving {

// Shows the current material and turns mouse input on it into three callbacks. A left press on a
// picture arms a drag, a move far enough starts it, and a release disarms it; without a picture a
// release counts as a click instead. The drag's data is an empty marker, so whoever receives the
// drop must already know which material is meant.
MaterialThumbnail::MaterialThumbnail(QWidget* parent) : QLabel(QStringLiteral("无贴图"), parent)
{
    setObjectName(QStringLiteral("Image2"));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumHeight(60);
}

void MaterialThumbnail::ShowPicture(const QImage& picture)
{
    shown = picture;
    if (picture.isNull()) {
        setPixmap({});
        setText(QStringLiteral("无贴图"));
        return;
    }
    // Leaves 4 pixels for the frame and keeps at least 8 by 8 for a label not yet laid out: 180 by
    // 60 gives a box of 176 by 56.
    setPixmap(QPixmap::fromImage(picture.scaled(QSize(width() - 4, height() - 4).expandedTo(QSize(8, 8)),
                                                Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void MaterialThumbnail::mousePressEvent(QMouseEvent* event)
{
    pressed = event->button() == Qt::LeftButton && !shown.isNull();
    pressedAt = event->position().toPoint();
    if (pressed && OnPress)
        OnPress();
}

void MaterialThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    pressed = false;
    if (event->button() == Qt::LeftButton && shown.isNull() && rect().contains(event->position().toPoint()) && OnEmptyClick)
        OnEmptyClick();
}

void MaterialThumbnail::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec, which runs its own event loop and may swallow the release, so a later
    // move cannot start a second drag.
    pressed = false;
    auto* drag = new QDrag(this);  // Qt owns the drag and deletes it when it ends
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(MaterialMimeType), QByteArray());
    drag->setMimeData(data);
    if (const QPixmap thumb = pixmap(); !thumb.isNull())
        drag->setPixmap(thumb.scaled(48, 48, Qt::KeepAspectRatio));
    (void)drag->exec(Qt::CopyAction);
    if (OnEndDrag)
        OnEndDrag();
}

}  // namespace paving
