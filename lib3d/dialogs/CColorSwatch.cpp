// A small control that shows one colour.
#include "lib3d/dialogs/CColorSwatch.h"

#include <QPainter>

namespace lib3d {

CColorSwatch::CColorSwatch(QWidget* parent) : QWidget(parent) {}

void CColorSwatch::SetColor(std::uint32_t colour)
{
    fillColour = colour;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(fillColour & 0xFF, (fillColour >> 8) & 0xFF, (fillColour >> 16) & 0xFF));
    // The border lies on the outermost pixels, as a GDI rectangle over the client area draws it.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace lib3d
