// The thumbnail of the current material ("无贴图" without one), and the drag that carries the
// material onto the picture control.
#pragma once

#include <QLabel>

#include <functional>

namespace paving {

class MaterialThumbnail : public QLabel {
public:
    explicit MaterialThumbnail(QWidget* parent = nullptr);

    // The picture fitted proportionally; a null picture shows "无贴图" and cannot be dragged.
    void ShowPicture(const QImage& picture);

    std::function<void()> OnPress;    // the left button went down on a material
    std::function<void()> OnEndDrag;  // the drag ended, dropped or not
    std::function<void()> OnEmptyClick;  // a left click on "无贴图": choose a material

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage shown;
    QPoint pressedAt;
    bool pressed = false;
};

}  // namespace paving
