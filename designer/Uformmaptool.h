// The image tool that prepares pictures for material textures, shown modally: open, select,
// crop, mirror and repeat, stagger, resize, turn, frame, straighten by four corners, turn
// freely, make seamless, undo and save as JPEG.
#pragma once

#include "designer/MaptoolCanvas.h"
#include "designer/imagetools/Handles.h"
#include "designer/imagetools/UndoFiles.h"

#include <QDialog>
#include <QImage>
#include <QRect>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace designer {

class TFormFlower;
class TFormImageSize;

// The shown picture in its area: a whole percentage, reduced to fit and never enlarged.
struct ViewGeometry {
    int percent = 100;
    float scale = 1.0f;
    QRect picture;  // in area coordinates
};
[[nodiscard]] ViewGeometry FitView(QSize picture, QRect area);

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
    QToolButton* SButtonSkew;
    QToolButton* SButtonDRot;
    QToolButton* SButtonEdge;
    QToolButton* SpeedButtonLight;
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
    QPushButton* BitBtnOk;
    QPushButton* BitBtnEsc;
    QSlider* TrackBarThick;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    std::array<MaptoolHandle*, 8> nodes{};  // node1 … node8
    QLabel* StatusScale;
    QLabel* StatusSize;
    QLabel* StatusHint;
    std::unique_ptr<TFormImageSize> FormImageSize;
    std::unique_ptr<TFormFlower> FormFlower;

    float ViewScale = 1.0f;
    QRect PictureRect;
    QPoint PressPoint;
    QRect SelectionRect;
    bool SelectionActive = false;
    bool BlinkPhase = true;
    QImage SavedPicture;  // the picture when perspective or rotation mode began

    // Ends any selection or mode and refreshes the view geometry and the status texts.
    void ResetTool();
    // The view geometry again, ending a selection but leaving a mode's handles and buttons.
    void RefreshGeometry();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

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
    void SeamlessPattern();
    void DrawSelection(bool show);
    void Blink();
    // Perspective correction and free rotation.
    void TogglePerspective();
    void ToggleRotation();
    void ApplyPerspective();
    void ConfirmMode();
    void CancelMode();
    void DragHandle(int index, QPoint inside, Qt::KeyboardModifiers modifiers);
    void PlaceHandles(const imagetools::Handles& handles);
    [[nodiscard]] imagetools::Handles HandlePositions() const;
    void DrawQuad();
    void EnterMode(QToolButton* own, const char* hint);
    [[nodiscard]] bool ModeActive() const;

    imagetools::UndoFiles undo;
    std::vector<QToolButton*> commandButtons;
};

}  // namespace designer
