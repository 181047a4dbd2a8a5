// The image tool's image area: the picture at its view geometry with the overlay drawn over it
// (the selection or rubber band, the handles' quadrilateral), and the handles themselves.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace designer {

class MaptoolCanvas : public QWidget {
public:
    explicit MaptoolCanvas(QWidget* parent = nullptr);

    // Clears everything drawn over the picture.
    void ClearOverlay();

    QImage picture;
    QRect shownRect;
    std::optional<QRect> outline;  // the selection or the rubber band
    QColor outlineColour = Qt::black;
    Qt::PenStyle outlineStyle = Qt::DotLine;
    std::optional<std::array<QPoint, 4>> quad;  // the handles' quadrilateral

    std::function<void(QMouseEvent&)> onPress;
    std::function<void(QMouseEvent&)> onMove;
    std::function<void(QMouseEvent&)> onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A 12 × 12 handle; a drag with the left button reports the cursor's position inside it.
class MaptoolHandle : public QWidget {
public:
    explicit MaptoolHandle(QWidget* parent);

    std::function<void(QPoint inside, Qt::KeyboardModifiers modifiers)> onDrag;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Presses and releases stay with the handle: they must not start a selection beneath it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace designer
