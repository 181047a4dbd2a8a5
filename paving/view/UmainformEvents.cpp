// The main window's handlers: menu commands, the object list, the shape buttons, the picture
// control's mouse, the wheel and the keys the window previews.
#include "paving/view/Umainform.h"

#include "paving/model/TMyCanvas.h"
#include "paving/tools/TManagerWD.h"
#include "paving/view/ObjectListBox.h"
#include "paving/view/PictureControl.h"
#include "paving/view/Umatrixform.h"

#include "platform/fs/PathText.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/ReplaceQuestion.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

namespace paving {

namespace {

// Indexed by the same number as ShapeButtons, so both must keep the same order and length: index 3
// is the fourth button and "circleringregion".
const char* const ShapeTypeNames[] = {"region", "circleregion", "rectringregion", "circleringregion",
                                      "diamondregion", "plineregion"};

// Whether the file name (after the last separator) has an extension.
bool HasExtension(const std::string& path)
{
    // The search for a dot starts after the last separator, so a dot in a folder name does not
    // count: "C:\a.b\plan" has no extension, "C:\a.b\plan.jpg" has one. A bare name without
    // separators is searched from its start.
    const std::size_t name = path.find_last_of("/\\");
    return path.find('.', name == std::string::npos ? 0 : name + 1) != std::string::npos;
}

// Packs the held buttons and keys into the bit set the canvas takes. Shift counts from either
// source, because ShiftChanged passes no modifiers and relies on shiftDown alone.
TShiftState ShiftStateOf(Qt::MouseButtons held, Qt::KeyboardModifiers keys, int shiftDown)
{
    TShiftState shift = 0;
    if (shiftDown || (keys & Qt::ShiftModifier))
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    if (held & Qt::LeftButton)
        shift |= ssLeft;
    if (held & Qt::RightButton)
        shift |= ssRight;
    if (held & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

}  // namespace

void TMainForm::NSavePicClick()
{
    platform::ui::SaveDialog dialog;
    dialog.Filter = "JPG文件(*.jpg)|*.jpg|BMP文件(*.bmp)|*.bmp";
    std::string name;
    bool jpeg = true;
    // Refusing to replace an existing file reopens the dialog; cancelling it leaves before the
    // canvas is touched. The filter index counts from 1, so 1 is JPG.
    do {
        if (!dialog.Execute(winId()))
            return;
        name = dialog.FileName;
        jpeg = dialog.FilterIndex == 1;
        // Added before the replace question, so the question concerns the file that will really be
        // written: "plan" with the second filter is asked about and saved as "plan.bmp".
        if (!HasExtension(name))
            name += jpeg ? ".jpg" : ".bmp";
    } while (!platform::ui::MayReplace({{name}, {}}, "材料铺贴设计", winId()));
    // The selection is dropped only once a name is settled, so a cancelled save keeps it. It is
    // not restored after the save.
    canvas->ClearSelection();
    canvas->Render();
    // A picture that cannot be written leaves the old one whole; the user is told why.
    if (!canvas->SaveCanvasPicture(name, jpeg ? "image/jpeg" : "image/bmp"))
        platform::ui::ShowMessage(
            "保存失败"
            + platform::fs::ReasonLine(FolderWriteProblem(std::string(platform::fs::FolderOf(name)),
                                                          platform::fs::ProbeDepth::WriteBlock)));
}

void TMainForm::N12Click()
{
    if (canvas->SelectedObjects.empty()) {
        (void)platform::ui::MessageBox("请先选中需要阵列的图形", "提示", platform::ui::Buttons::Ok, platform::ui::Icon::None,
                                       winId());
        return;
    }
    TMatrixForm form(*canvas, this);
    (void)platform::ui::ShowModal(form);
}

void TMainForm::btnwordClick()
{
    // The text tool takes over from a shape tool: its button goes up with it.
    for (QToolButton* button : ShapeButtons)
        button->setChecked(false);
    canvas->ClearTempObjects();
    canvas->ToolForTypeName("text");
    if (!canvas->CurrentTool)
        return;
    // Reset may leave the canvas with no current tool, so the pointer is tested again before
    // arming. In that case the drawing mode also stays as it was.
    canvas->CurrentTool->Reset();
    if (!canvas->CurrentTool)
        return;
    canvas->ArmTool();
    // Placing the text over an object must not pick that object instead.
    canvas->DrawingMode = 1;
}

void TMainForm::N13Click()
{
    canvas->DeleteSelected();
}

void TMainForm::N15Click()
{
    canvas->FitToWindow();
    canvas->Render();
}

void TMainForm::N16Click()
{
    canvas->ZoomTo(1.0);
    canvas->Render();
}

void TMainForm::objslistClick()
{
    // The line's text is the key that finds the object, so list lines must match object names.
    // With no current line the view is just redrawn.
    if (const QListWidgetItem* line = objslist->currentItem())
        canvas->SelectObjectByName(line->text().toStdString());
    canvas->Render();
}

// Index must be 0 to 5, as neither array checks it. The old tool and its unfinished shape go first
// in both cases, whether the press switches tools or only releases one.
void TMainForm::ShapeButtonPressed(int index)
{
    // Acts before the button's own down state changes: a button already down is being released.
    QToolButton* pressed = ShapeButtons[std::size_t(index)];
    canvas->ReleaseTool();
    canvas->ClearTempObjects();
    if (pressed->isChecked()) {
        canvas->Render();
        return;
    }
    // The pressed button is skipped because its own toggle still follows this handler; setting it
    // here would make that toggle put it up again.
    for (QToolButton* button : ShapeButtons) {
        if (button != pressed)
            button->setChecked(false);
    }
    canvas->ToolForTypeName(ShapeTypeNames[index]);
    canvas->DrawingMode = 1;
    canvas->ArmTool();
}

// Does not redraw: the caller must call Render afterwards, as the Escape key does.
void TMainForm::StopDrawing()
{
    for (QToolButton* button : ShapeButtons)
        button->setChecked(false);
    canvas->ReleaseTool();
    canvas->ClearTempObjects();
}

int TMainForm::ButtonNumber(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        return ButtonRight;
    if (button == Qt::MiddleButton)
        return ButtonMiddle;
    return ButtonLeft;
}

void TMainForm::Image1MouseDown(Qt::MouseButton button, Qt::MouseButtons held, QPoint point)
{
    // Kept before snapping, as the point the arrow keys later hand to Drag.
    PressPoint = point;
    // Tests the buttons held, not the one just pressed: while the right button is down, the point
    // goes on unsnapped and no pan starts.
    if (!(held & Qt::RightButton)) {
        if (held & Qt::MiddleButton) {
            panning = true;
            PanAnchor = point;
        }
        point = QPoint(SnapToPictureEdge(point.x(), Image1->width()), SnapToPictureEdge(point.y(), Image1->height()));
    }
    canvas->MouseDown(ButtonNumber(button), point.x(), point.y());
}

// A press on the panel around the picture is handled as one on the picture, in the picture's
// coordinates, which may be negative or beyond its size. PressPoint is put back so that the arrow
// keys keep working from the last press on the picture itself.
void TMainForm::Panel3MouseDown(QMouseEvent& event)
{
    const QPoint keep = PressPoint;
    Image1MouseDown(event.button(), event.buttons(), Image1->mapFrom(Panel3, event.position().toPoint()));
    PressPoint = keep;
}

void TMainForm::Image1MouseMove(Qt::MouseButtons held, Qt::KeyboardModifiers keys, QPoint point)
{
    // The readout in millimetres of the canvas, whatever the zoom.
    statusPanels[0]->setText(QStringLiteral("X:") + WholeMmText(canvas->ViewToCanvasX(point.x())));
    statusPanels[1]->setText(QStringLiteral("Y:") + WholeMmText(canvas->ViewToCanvasY(point.y())));
    // The point is relative to the picture, which moves along, so the anchor needs no update. With
    // the anchor at (100, 50) and the pointer at (110, 50), the picture moves 10 to the right and
    // the pointer is over (100, 50) of it again.
    if ((held & Qt::MiddleButton) && panning)
        Image1->move(Image1->pos() + point - PanAnchor);
    // Snapping comes after the readout and the pan, which both need the true pointer position.
    point = QPoint(SnapToPictureEdge(point.x(), Image1->width()), SnapToPictureEdge(point.y(), Image1->height()));
    canvas->MouseMove(ShiftStateOf(held, keys, canvas->ShiftDown), point.x(), point.y());
}

void TMainForm::Image1MouseUp(Qt::MouseButton button, QPoint point)
{
    canvas->MouseUp(ButtonNumber(button), point.x(), point.y());
}

bool TMainForm::FormMouseWheel(int notches, QPoint globalPointer)
{
    const QRect picture(Image1->mapToGlobal(QPoint(0, 0)), Image1->size());
    // The edges themselves do not count: a picture at x = 100 with width 400 takes the wheel from
    // 101 to 499.
    if (globalPointer.x() <= picture.left() || globalPointer.x() >= picture.left() + picture.width()
        || globalPointer.y() <= picture.top() || globalPointer.y() >= picture.top() + picture.height())
        return false;
    canvas->WheelZoom(notches);
    return true;
}

// The result goes back through eventFilter: true swallows the key before the focus widget gets it,
// false lets it through, as for Shift.
bool TMainForm::FormKeyDown(int key, bool autoRepeat)
{
    switch (key) {
    case Qt::Key_Escape:
        StopDrawing();
        canvas->Render();
        return true;
    case Qt::Key_Shift:
        // ShiftDown makes the change happen once per press; auto-repeat is ignored here, while a
        // held arrow key repeats its step.
        if (!autoRepeat && canvas->ShiftDown == 0) {
            canvas->ShiftDown = 1;
            ShiftChanged();
        }
        return false;
    case Qt::Key_Left:
        canvas->Drag(PressPoint.x(), PressPoint.y(), -1, 0);
        return true;
    case Qt::Key_Up:
        canvas->Drag(PressPoint.x(), PressPoint.y(), 0, -1);
        return true;
    case Qt::Key_Right:
        canvas->Drag(PressPoint.x(), PressPoint.y(), 1, 0);
        return true;
    case Qt::Key_Down:
        canvas->Drag(PressPoint.x(), PressPoint.y(), 0, 1);
        return true;
    default:
        return false;
    }
}

bool TMainForm::FormKeyUp(int key, bool autoRepeat)
{
    if (key == Qt::Key_Shift && !autoRepeat && canvas->ShiftDown == 1) {
        canvas->ShiftDown = 0;
        ShiftChanged();
    }
    return false;
}

void TMainForm::ShiftChanged()
{
    // The tool redraws its shape at once, constrained or not, where the pointer is.
    const QPoint pointer = Image1->mapFromGlobal(QCursor::pos());
    // ShiftDown must already hold the new state. Going straight to the canvas leaves the
    // coordinate readout and the pan alone.
    canvas->MouseMove(ShiftStateOf(QGuiApplication::mouseButtons(), {}, canvas->ShiftDown), pointer.x(), pointer.y());
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Events of objects that are no widgets, and of other windows such as dialogs, pass untouched,
    // so typing there does not reach the canvas.
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    // Seen once, at the widget that receives the event first (the focus widget); the copies
    // that propagate to its parents are left alone.
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget != QApplication::focusWidget() && widget != this)
            break;
        return FormKeyDown(key->key(), key->isAutoRepeat());
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget != QApplication::focusWidget() && widget != this)
            break;
        return FormKeyUp(key->key(), key->isAutoRepeat());
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A notch is 120 units and the division drops the rest: -240 gives -2, while 60 gives 0
        // and is left to the widget, not added up.
        const int notches = wheel->angleDelta().y() / 120;
        // Away from the picture the wheel keeps its normal effect on the widget under the pointer.
        if (notches != 0 && FormMouseWheel(notches, wheel->globalPosition().toPoint()))
            return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace paving
