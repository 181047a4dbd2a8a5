// The floor-plan picture preview: the picture, zoom and pan, and a measurement line whose
// real length the user types, giving millimetres per picture pixel.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QToolButton;

namespace designer {

class TFormHxresize;

// The end of a line from start towards mouse, snapped horizontal within 5 degrees of it and
// vertical strictly within 85 to 95 degrees.
[[nodiscard]] QPoint SnapLineEnd(QPoint start, QPoint mouse);

// The picture fitted into a control both ways, proportions kept and centred.
struct PictureFit {
    float factor = 1.0f;
    int offsetX = 0;
    int offsetY = 0;
};
[[nodiscard]] PictureFit FitPicture(QSize picture, QSize control);

// Shows the picture fitted into its own size.
class PictureCanvas : public QWidget {
public:
    explicit PictureCanvas(QWidget* parent = nullptr);
    void SetPicture(QImage picture);
    [[nodiscard]] const QImage& Picture() const { return picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture;
};

// The transparent layer over the picture: draws the measurement line and hands on the mouse.
class MeasureOverlay : public QWidget {
public:
    explicit MeasureOverlay(QWidget* parent = nullptr);
    void SetLine(QPoint from, QPoint to);
    void Clear();

    std::function<void(QMouseEvent&)> onPress;
    std::function<void(QMouseEvent&)> onMove;
    std::function<void(QWheelEvent&)> onWheel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool hasLine = false;
    QPoint from;
    QPoint to;
};

class TFormHxPreview : public QDialog {
public:
    explicit TFormHxPreview(TFormHxresize& scaleDialog, QWidget* parent = nullptr);

    // A new picture, fitted again, with no line.
    void SetPicture(const QImage& picture);

    [[nodiscard]] QPoint ViewToPicture(QPoint overlay) const;
    [[nodiscard]] QPoint PictureToView(QPoint picture) const;

    QFrame* PanelImage;
    PictureCanvas* ImageMat;
    MeasureOverlay* ImageDraw;
    QWidget* PanelTool;
    QToolButton* SpeedButtonStart;
    QToolButton* SpeedButtonPan;
    QLabel* StatusZoom;
    QLabel* StatusSize;
    QLabel* StatusHint;

    QPoint MeasureStart;
    QPoint MeasureEnd;
    int MeasureState = 0;  // 0 no point, 1 first point set, 2 line finished
    QPoint LastMouse;
    QPoint ToolDragAnchor;  // the grabbed point inside PanelTool
    double PictureScale = 1.0;  // millimetres per picture pixel, after OK

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Restart();
    void FillImageArea();
    void ShowZoom();
    void OverlayPress(const QMouseEvent& event);
    void OverlayMove(const QMouseEvent& event);
    void OverlayWheel(const QWheelEvent& event);
    [[nodiscard]] PictureFit Fit() const;

    TFormHxresize& scaleDialog;
    bool imageFills = true;  // ImageMat fills the image area until zoomed or panned
};

}  // namespace designer
