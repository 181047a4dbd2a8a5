// The room shape preview.
#include "planmovie/protocol/RoomShapePreview.h"

#include "protocol/MovieNames.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace planmovie {

namespace {

// The dialog's starting sides, mm.
constexpr RoomSides PreviewSides{5000, 4000, 5000, 2000};
// Pixels kept free on each of the four sides when the shape is fitted.
constexpr double Margin = 12;

}  // namespace

RoomShapePreview::RoomShapePreview(QWidget* parent) : QWidget(parent)
{
    // Qt then doesn't clear the background before a paint, so paintEvent has to fill the whole
    // widget itself before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RoomShapePreview::SetVariable(const QString& name, const QString& value)
{
    // Queued, so the host's call returns before anything changes and values are applied in the
    // order they were set. The lambda holds copies of both strings, and with this as the context
    // object a call still waiting is dropped when the widget is destroyed.
    QMetaObject::invokeMethod(this, [this, name, value] { Apply(name, value); }, Qt::QueuedConnection);
}

void RoomShapePreview::Apply(const QString& name, const QString& value)
{
    const std::string key = name.toStdString();
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return;
    // The range check comes before the cast, so kind holds one of the two shapes; a room type of 2
    // changes nothing.
    if (key == protocol::movie::RoomType && (number == 0 || number == 1))
        kind = static_cast<RoomShapeKind>(number);
    else if (key == protocol::movie::RotateCommand && number % 90 == 0)
        turn = number;
    update();
}

void RoomShapePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const std::vector<PlanPoint> shape = RoomShape(kind, PreviewSides, turn);
    const PlanRect bounds = BoundsOf(shape);
    // Besides leaving plain white, this keeps the divisions below from dividing by zero.
    if (shape.empty() || bounds.Width() <= 0 || bounds.Height() <= 0)
        return;
    // The smaller ratio serves both axes, so the shape fits without distortion: bounds of 5000 by
    // 4000 in a 224 by 124 widget give min(200 / 5000, 100 / 4000) = 0.025.
    const double scale = std::min((width() - 2 * Margin) / bounds.Width(), (height() - 2 * Margin) / bounds.Height());
    const QPointF origin((width() - bounds.Width() * scale) / 2, (height() - bounds.Height() * scale) / 2);
    QPolygonF polygon;
    for (const PlanPoint& p : shape)
        polygon << origin + QPointF(p.x * scale, p.y * scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(QColor(0xf4, 0xf0, 0xe6));
    painter.drawPolygon(polygon);
}

}  // namespace planmovie
