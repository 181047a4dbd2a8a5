// The image tool that prepares pictures for material textures, shown modally: open, select,
// crop, mirror and repeat, stagger, resize, turn, frame, undo and save as JPEG.
#pragma once

#include "designer/imagetools/UndoFiles.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QSlider;
class QToolButton;

namespace designer {

class TFormImageSize;

// The shown picture in its area: a whole percentage, reduced to fit and never enlarged.
struct ViewGeometry {
    int percent = 100;
    float scale = 1.0f;
    QRect picture;  // in area coordinates
};
[[nodiscard]] ViewGeometry FitView(QSize picture, QRect area);

// The picture at its view geometry and the selection drawn over it.
class MaptoolCanvas : public QWidget {
public:
    explicit MaptoolCanvas(QWidget* parent = nullptr);

    QImage picture;
    QRect shownRect;
    std::optional<QRect> outline;  // the selection or the rubber band

    std::function<void(QMouseEvent&)> onPress;
    std::function<void(QMouseEvent&)> onMove;
    std::function<void(QMouseEvent&)> onRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TFormMaptool : public QDialog {
public:
    explicit TFormMaptool(QWidget* parent = nullptr);
    ~TFormMaptool() override;

    [[nodiscard]] const QImage& Picture() const { return ImageMat->picture; }

    MaptoolCanvas* ImageMat;
    QToolButton* SButtonImageFile;
    QToolButton* SButtonSize;
    QToolButton* SButtonRot;
    QToolButton* SButtonSelRect;
    QToolButton* SButtonCut;
    QToolButton* SButtonEdge;
    QToolButton* SButtonLeft;
    QToolButton* SButtonRight;
    QToolButton* SButtonUp;
    QToolButton* SButtonUnder;
    QToolButton* SButtonRcopy;
    QToolButton* SButtonDcopy;
    QToolButton* SButtonMRcopy;
    QToolButton* SButtonMDcopy;
    QToolButton* SButtonTileX;
    QToolButton* SButtonTileY;
    QToolButton* SButtonUndo;
    QToolButton* SButtonSave;
    QSlider* TrackBarThick;
    QLabel* StatusScale;
    QLabel* StatusSize;
    QLabel* StatusHint;
    std::unique_ptr<TFormImageSize> FormImageSize;

    float ViewScale = 1.0f;
    QRect PictureRect;
    QPoint PressPoint;
    QRect SelectionRect;
    bool SelectionActive = false;

    // Ends a selection and refreshes the view geometry and the status texts.
    void ResetTool();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PushUndo();
    void Replace(QImage picture);
    void OpenPicture();
    void SavePicture();
    void Undo();
    void CropSelection();
    void ResizePicture();
    void FramePicture();
    void Press(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void Release(const QMouseEvent& event);
    void SetHint(const char* text);

    imagetools::UndoFiles undo;
    std::vector<QToolButton*> commandButtons;
};

}  // namespace designer
