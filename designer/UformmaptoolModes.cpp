// The image tool's handle work: the selection's handles and blinking, perspective correction
// and free rotation with their confirmation, the keys Enter and Esc, the seamless pattern
// hand-over and the refusal to close while a mode is on.
#include "designer/Uformmaptool.h"

#include "designer/Uformshow.h"
#include "designer/imagetools/Straighten.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace designer {

using imagetools::Handles;

// The checked state of the perspective and rotation buttons is the mode itself, and the positions
// of the handle widgets are the only record of where the corners lie. Entering a mode keeps the
// picture in SavedPicture, places the handles by PictureRect and locks the other commands. Each
// drag reads the positions back, changes them and redraws the outline. Confirming computes or
// keeps the result, while cancelling brings SavedPicture back. ResetTool comes after the tests of
// the mode, because it unchecks both buttons.
bool TFormMaptool::ModeActive() const { return SButtonSkew->isChecked() || SButtonDRot->isChecked(); }

void TFormMaptool::PlaceHandles(const Handles& handles)
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->move(handles[i]);
}

Handles TFormMaptool::HandlePositions() const
{
    Handles handles;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        handles[i] = nodes[i]->pos();
    return handles;
}

void TFormMaptool::DrawSelection(bool show)
{
    // The selection shares its handles with the two modes and must leave them alone unless its own
    // button is down.
    if (!SButtonSelRect->isChecked())
        return;
    // Only the handles go here; the old outline is cleared by the next Move.
    if (!show) {
        for (MaptoolHandle* node : nodes)
            node->hide();
        return;
    }
    ImageMat->ClearOverlay();
    ImageMat->outline = SelectionRect;
    ImageMat->outlineStyle = Qt::DotLine;
    ImageMat->outlineColour = BlinkPhase ? QColor(Qt::black) : palette().color(QPalette::Button);
    PlaceHandles(imagetools::HandlesOnSelection(SelectionRect));
    for (MaptoolHandle* node : nodes)
        node->show();
}

// Changes the outline's colour only. The handles keep their places, so they are not set again.
void TFormMaptool::Blink()
{
    if (!SelectionActive)
        return;
    BlinkPhase = !BlinkPhase;
    ImageMat->ClearOverlay();
    ImageMat->outline = SelectionRect;
    ImageMat->outlineStyle = Qt::DotLine;
    ImageMat->outlineColour = BlinkPhase ? QColor(Qt::black) : palette().color(QPalette::Button);
    ImageMat->update();
}

// Joins the centres of handles 0 to 3, the corners. pos() is a widget's top left point, hence the
// conversion through HandleCentre.
void TFormMaptool::DrawQuad()
{
    ImageMat->ClearOverlay();
    std::array<QPoint, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = imagetools::HandleCentre(nodes[i]->pos());
    ImageMat->quad = corners;
    ImageMat->update();
}

void TFormMaptool::EnterMode(QToolButton* own, const char* hint)
{
    // The mode's own button stays enabled, so a second click on it can leave the mode.
    for (QToolButton* b : commandButtons)
        b->setEnabled(b == own);
    BitBtnOk->show();
    BitBtnEsc->show();
    SetHint(hint);
}

void TFormMaptool::TogglePerspective()
{
    const bool down = SButtonSkew->isChecked();
    // Without a picture there is nothing to straighten.
    if (down && Picture().isNull()) {
        SButtonSkew->setChecked(false);
        return;
    }
    // Needed before the handles are placed, since it recomputes PictureRect, and before EnterMode,
    // since it enables all the command buttons.
    RefreshGeometry();
    // Takes the focus from the child widgets, so that Enter and Esc reach keyPressEvent.
    setFocus();
    // The second click abandons the correction and restores the picture from before the mode.
    if (!down) {
        ImageMat->picture = SavedPicture;
        ResetTool();
        return;
    }
    SButtonDRot->setChecked(false);
    // The undo step is taken on entry, because ApplyPerspective assigns its result without storing
    // one.
    PushUndo();
    SavedPicture = Picture();
    PlaceHandles(imagetools::HandlesOnCorners(PictureRect));
    for (MaptoolHandle* node : nodes)
        node->show();
    nodes[0]->setEnabled(true);
    DrawQuad();
    EnterMode(SButtonSkew, "操作提示：请拖拽四个角点设置透视点,Shift正交移动边中间点");
}

void TFormMaptool::ToggleRotation()
{
    const bool down = SButtonDRot->isChecked();
    if (down && Picture().isNull()) {
        SButtonDRot->setChecked(false);
        return;
    }
    if (!down) {
        ImageMat->picture = SavedPicture;
        ResetTool();
        return;
    }
    SButtonSkew->setChecked(false);
    RefreshGeometry();
    PushUndo();
    SavedPicture = Picture();
    PlaceHandles(imagetools::HandlesOnCorners(PictureRect));
    // The picture turns about node1, which stays put.
    nodes[0]->show();
    nodes[0]->setEnabled(false);
    // Corners 1 to 3 can be dragged. The edge handles 4 to 7 play no part in a rotation and
    // DragHandle ignores them.
    for (std::size_t i = 1; i < nodes.size(); ++i)
        nodes[i]->setVisible(i < 4);
    DrawQuad();
    EnterMode(SButtonDRot, "操作提示：请拖拽四个角点预览操作效果");
}

void TFormMaptool::DragHandle(int index, QPoint inside, Qt::KeyboardModifiers modifiers)
{
    Handles handles = HandlePositions();
    if (SButtonSkew->isChecked()) {
        imagetools::DragPerspective(handles, index, inside, modifiers & Qt::ShiftModifier);
        PlaceHandles(handles);
        DrawQuad();
    } else if (SButtonDRot->isChecked()) {
        if (index < 1 || index > 3)
            return;
        handles[index] += inside;
        // The dragged corner serves only to find the angle, measured from node1;
        // PlaceRotatedCorners then sets the handles from that angle.
        const float angle = imagetools::RotationAngle(index, handles[index] - handles[0], SavedPicture.size());
        // Each preview starts from SavedPicture and not from the last preview, so the losses of
        // repeated resampling do not add up during a drag.
        ImageMat->picture = imagetools::RotatePreview(SavedPicture, angle);
        imagetools::PlaceRotatedCorners(handles, SavedPicture.size(), angle);
        PlaceHandles(handles);
        DrawQuad();
    } else if (SelectionActive) {
        SelectionRect = imagetools::DragSelection(handles, index, inside, SelectionRect);
        DrawSelection(true);
    }
}

void TFormMaptool::ApplyPerspective()
{
    imagetools::Quad corners;
    const double scale = ViewScale;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const QPoint c = imagetools::HandleCentre(nodes[i]->pos());
        // Turns a handle's centre into a picture pixel: at scale 0.5 with the picture starting at
        // x 100, a centre at x 151 becomes 102.
        corners[i] = QPoint(imagetools::RoundHalfUp(static_cast<float>((c.x() - PictureRect.left()) / scale)),
                            imagetools::RoundHalfUp(static_cast<float>((c.y() - PictureRect.top()) / scale)));
    }
    const QRect box = imagetools::CutOutRect(corners);
    std::optional<QImage> straight;
    // Tested before the work starts, so an oversized result is not attempted; straight then stays
    // empty and leads to the message below.
    if (box.width() <= imagetools::MaxStraightenSide && box.height() <= imagetools::MaxStraightenSide) {
        straight = imagetools::Straighten(Picture(), corners, [this](double fraction) {
            // From a fraction to percent: 0.25 gives 25.
            ProgressBar1->setValue(static_cast<int>(fraction * 1000 * 0.1));
            // Paints at once. update() would wait for the event loop, which gets no turn while
            // Straighten is working.
            ProgressBar1->repaint();
        });
    }
    // Too large, or the corners lie on one line.
    if (straight)
        ImageMat->picture = std::move(*straight);
    else
        platform::ui::MessageBox(imagetools::StraightenTooLarge, "提示");
    ResetTool();
}

void TFormMaptool::ConfirmMode()
{
    // In rotation the preview already is the picture, so a reset is enough to accept it.
    if (SButtonSkew->isChecked())
        ApplyPerspective();
    else
        ResetTool();
    BitBtnOk->hide();
    BitBtnEsc->hide();
}

void TFormMaptool::CancelMode()
{
    // Has to be asked before ResetTool unchecks the mode buttons.
    if (ModeActive())
        ImageMat->picture = SavedPicture;
    ResetTool();
    BitBtnOk->hide();
    BitBtnEsc->hide();
}

// Neither key is passed on, since QDialog would close the window on Esc and look for a default
// button on Enter. Outside perspective mode Enter is swallowed without effect.
void TFormMaptool::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (SButtonSkew->isChecked())
            ApplyPerspective();
        return;
    case Qt::Key_Escape:
        // Free rotation keeps its preview.
        if (SButtonSkew->isChecked())
            ImageMat->picture = SavedPicture;
        ResetTool();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TFormMaptool::closeEvent(QCloseEvent* event)
{
    if (ModeActive()) {
        platform::ui::MessageBox("请先点击确定或取消按钮结束操作", "提示");
        event->ignore();
        return;
    }
    // A selection may still be blinking, and the timer would go on firing behind the closed
    // window.
    Timer1->stop();
    QDialog::closeEvent(event);
}

void TFormMaptool::SeamlessPattern()
{
    if (Picture().isNull())
        return;
    PushUndo();
    FormFlower->SourcePicture = Picture();
    if (platform::ui::ShowModal(*FormFlower) != platform::ui::ModalResult::Ok)
        return;
    // The tile gets the same pixel format as a picture opened from a file.
    ImageMat->picture = FormFlower->Tile().convertToFormat(QImage::Format_ARGB32);
    ResetTool();
}

}  // namespace designer
