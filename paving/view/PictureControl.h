// The drawing panel `Panel3` and the picture control `Image1` inside it, placed by hand: the
// canvas sets the control's geometry, the control shows the view picture stretched into it
// (proportional, centred). Both hand their mouse events to the main window as plain points.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace paving {

class PictureControl : public QWidget {
public:
    explicit PictureControl(QWidget* parent);

    // Shows the picture where it lies until the next call; it must outlive the control's paints.
    void SetPicture(const QImage& shown);

    std::function<void(QMouseEvent&)> OnMouseDown;
    std::function<void(QMouseEvent&)> OnMouseMove;
    std::function<void(QMouseEvent&)> OnMouseUp;
    // A material dragged from the panel over the control and dropped on it, at a point of it.
    std::function<void(QPoint)> OnMaterialDragOver;
    std::function<void(QPoint)> OnMaterialDrop;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage* picture = nullptr;
};

class DrawingPanel : public QWidget {
public:
    explicit DrawingPanel(QWidget* parent);

    std::function<void(QMouseEvent&)> OnMouseDown;
    std::function<void()> OnResize;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The drag of the material panel's thumbnail: only the picture control takes it.
inline constexpr const char* MaterialMimeType = "application/x-paverly-material";

// A press or move within 10 pixels of the picture's edge acts on the edge itself.
[[nodiscard]] int SnapToPictureEdge(int coordinate, int size);

}  // namespace paving
