/*
 * Paints a flat push button itself, from six stored colours and the palette's light and dark
 * shades. The mouse, focus and enabled-state events keep one hover flag, and paintEvent combines
 * it with the pressed, checked and focused states to choose colours, border and text offset.
 * Colours are stored as Windows colour values and turned into QColor only for painting.
 */
#include "lib3d/dialogs/CFlatButton.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace lib3d {

namespace {

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor FromColorRef(std::uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

std::uint32_t ToColorRef(const QColor& colour)
{
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8)
           | (static_cast<std::uint32_t>(colour.blue()) << 16);
}

}  // namespace

CFlatButton::CFlatButton(QWidget* parent) : QPushButton(parent)
{
    setAttribute(Qt::WA_Hover);
    // The stored colours start as zeros, so they are taken from the palette before the first
    // paint.
    ResetStateColors(false);
}

std::uint32_t CFlatButton::ResetStateColors(bool repaint)
{
    const std::uint32_t face = ToColorRef(palette().color(QPalette::Button));
    const std::uint32_t text = ToColorRef(palette().color(QPalette::ButtonText));
    // Background and text alternate, in pairs for hovered or pressed, normal and focused.
    stateColors = {face, text, face, text, face, text};
    if (repaint)
        update();
    return 0;
}

std::uint32_t CFlatButton::SetStateColor(int index, std::uint32_t colour, bool repaint)
{
    // Narrowing comes before the range test: -1 becomes 255 and is refused, while 257 becomes 1
    // and sets that slot.
    const auto slot = static_cast<std::uint8_t>(index);
    if (slot >= StateColorCount)
        return 3;
    stateColors[slot] = colour;
    if (repaint)
        update();
    return 0;
}

void CFlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A checkable button that is checked is drawn as pressed even when the mouse is not holding it
    // down.
    const bool pressed = isDown() || (isCheckable() && isChecked());
    const bool focused = hasFocus();
    const QRect area = rect();
    // Hovered or pressed wins over focused, and focused over normal.
    const int background = hover || pressed ? 0 : focused ? 4 : 2;
    painter.fillRect(area, FromColorRef(stateColors[static_cast<std::size_t>(background)]));
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    if (drawBorder && (pressed || hover)) {
        const QColor topLeft = pressed ? shadow : light;
        const QColor bottomRight = pressed ? light : shadow;
        // Shrunk by one pixel so the right and bottom lines fall inside the widget.
        const QRect edge = area.adjusted(0, 0, -1, -1);
        painter.setPen(topLeft);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }
    if (text().isEmpty())
        return;
    // A plain button's text moves one pixel down and right with the press; a checkable one keeps
    // its text in place.
    const QRect textArea = pressed && !isCheckable() ? area.translated(1, 1) : area;
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // Disabled text is drawn twice, a light copy one pixel off and the dark one over it, which
    // gives an engraved look. The order keeps the dark copy on top.
    if (!isEnabled()) {
        painter.setPen(light);
        painter.drawText(textArea.translated(1, 1), flags, text());
        painter.setPen(shadow);
        painter.drawText(textArea, flags, text());
        return;
    }
    painter.setPen(FromColorRef(stateColors[hover || pressed ? 1 : 3]));
    painter.drawText(textArea, flags, text());
}

void CFlatButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    // A button the mouse enters with the left button held is not taken as hovered.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        return;
    if (!hover) {
        hover = true;
        update();
    }
}

void CFlatButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    EndHover();
}

void CFlatButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    EndHover();
}

// Disabling the button passes the focus on and ends the hover, so it is not painted as hovered
// while it cannot be used.
void CFlatButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        if (hasFocus() && parentWidget())
            focusNextChild();
        EndHover();
    }
}

void CFlatButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A fast second click is one more click, not a double click.
    mousePressEvent(event);
}

// Repaints only when the flag really changes, so the leave, focus and disable handlers can call it
// freely.
void CFlatButton::EndHover()
{
    if (hover) {
        hover = false;
        update();
    }
}

}  // namespace lib3d
