// The plan widget.
#include "planmovie/view/PlanView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace planmovie {

namespace {

// The in-place text editor: Enter or leaving it keeps the words, Esc drops them; it ends once.
class InlineEditor final : public QLineEdit {
public:
    InlineEditor(const QString& text, QWidget* parent, std::function<void(bool keep)> finish)
        : QLineEdit(text, parent), finish(std::move(finish))
    {
    }
    // Every way of ending the edit comes through here, and `finish` runs at most once.
    void End(bool keep)
    {
        // The flag is set before `finish` runs because `finish` hides the editor, which takes its
        // focus away and leads back here through focusOutEvent. Without it, an edit dropped by Esc
        // would be ended a second time as kept.
        if (std::exchange(ended, true))
            return;
        finish(keep);
    }

protected:
    // Enter and Esc are used up here, so the plan view around the editor does not also act on
    // them.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            End(false);
        else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            End(true);
        else
            QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        End(true);
    }

private:
    std::function<void(bool)> finish;
    bool ended = false;
};

// How far, in control pixels, the pointer may miss an object and still pick it.
constexpr double PickPixels = 4.0;
// The zoom factor of one wheel notch; three notches give 1.25 * 1.25 * 1.25, about 1.95.
constexpr double WheelStep = 1.25;

}  // namespace

PlanView::PlanView(PlanDocument& document, Selection& selection, ToolHandler& tools, ToolContext& context,
                   QWidget* parent)
    : QWidget(parent), document(document), selection(selection), tools(tools), context(context)
{
    // The options point at this view's own caches, so a copy of them must not be used after the
    // view is gone.
    options.pictures = &pictures;
    options.shapes = &shapes;
    setFocusPolicy(Qt::StrongFocus);
    // Otherwise Qt sends move events only while a button is held, and tools would not see the
    // pointer moving freely.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport.Fit(width(), height());
}

void PlanView::SetHint(const QString& text)
{
    hint = text;
    // The text is not cleared when the tool changes. paintEvent and Hint() compare this number
    // with the current generation and treat a hint from an earlier one as gone.
    hintTool = tools.Generation();
    update();
}

void PlanView::ZoomAll()
{
    viewport.ShowRect(document.Bounds());
    update();
}

void PlanView::ZoomBy(double factor)
{
    viewport.ZoomAt(factor, QPointF(width() / 2.0, height() / 2.0));
    update();
}

void PlanView::EditText(PlanPoint at, const QString& initial, std::function<void(const QString&)> done)
{
    // The cast holds because `textEditor` is set only below, to an InlineEditor. Ending the open
    // editor runs its `done` before the new one is created.
    if (auto* open = static_cast<InlineEditor*>(textEditor))
        open->End(true);  // the open one ends first
    auto* editor = new InlineEditor(initial, this, [this, done = std::move(done)](bool keep) {
        // Cleared before `done` runs, so TextEditor() already reports no editor by then; the words
        // are taken through `self`.
        QLineEdit* self = std::exchange(textEditor, nullptr);
        if (keep && self)
            done(self->text());
        if (self) {
            self->hide();
            // The editor is usually still inside its own event handler here, and this lambda
            // belongs to it. Deleting it at once would destroy both while they run, so the event
            // loop does it later.
            self->deleteLater();
        }
        setFocus();
        update();
    });
    textEditor = editor;
    // The point is mapped once, when the editor opens; a later zoom does not move the editor.
    const QPointF control = viewport.ToControl().map(QPointF(at.x, at.y));
    editor->setMinimumWidth(160);
    // The size has to be settled before the move, which centres the editor on the point by its
    // width and height.
    editor->adjustSize();
    editor->move(static_cast<int>(control.x()) - editor->width() / 2, static_cast<int>(control.y()) - editor->height() / 2);
    editor->show();
    editor->setFocus();
}

void PlanView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Objects and preview are both drawn in plan units through this one transform.
    painter.setTransform(viewport.ToControl());
    PlanPainter planPainter(painter);
    planPainter.Draw(document, &selection, options);
    planPainter.DrawPreview(tools.Preview());
    // The hint is placed in control pixels along the bottom edge, so it must not be moved or
    // scaled with the plan.
    painter.resetTransform();
    if (!hint.isEmpty() && tools.Generation() == hintTool) {
        const QRect box(6, height() - 26, width() - 12, 20);
        painter.setPen(QColor(0xc0, 0x20, 0x20));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, hint);
    }
}

void PlanView::resizeEvent(QResizeEvent*)
{
    // Only the stage fit changes; zoom and centre stay, so resizing keeps the same part of the
    // plan on the stage.
    viewport.Fit(width(), height());
}

ToolInput PlanView::InputAt(QPointF control, Qt::KeyboardModifiers modifiers)
{
    // The pointer may miss by a few pixels, in stage units as the host counts them.
    const double stagePerPixel = hostScale > 0 ? hostScale : viewport.Fitted().scale;
    // Turns the pixel allowance into plan units and stores it in the shared context before the
    // tool gets the input. With 0.5 stage units per pixel and zoom 2 it is 4 * 0.5 / 2 = 1 plan
    // unit, so zooming in makes picking finer.
    context.pickTolerance = PickPixels * stagePerPixel / viewport.Zoom();
    return {viewport.ToPlan(control), modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

void PlanView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        panning = true;
        panFrom = event->position();
    } else if (event->button() == Qt::LeftButton) {
        tools.Press(InputAt(event->position(), event->modifiers()));
    } else if (event->button() == Qt::RightButton) {
        tools.RightClick(InputAt(event->position(), event->modifiers()));
    }
    update();
}

void PlanView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press as well: drawing tools take it as a click.
    if (event->button() == Qt::LeftButton) {
        const ToolInput input = InputAt(event->position(), event->modifiers());
        tools.Press(input);
        tools.DoubleClick(input);
    }
    update();
}

void PlanView::mouseMoveEvent(QMouseEvent* event)
{
    if (panning) {
        // Each move pans by the distance since the previous event, so `panFrom` must follow the
        // pointer. The tool gets no moves meanwhile.
        viewport.Pan(event->position() - panFrom);
        panFrom = event->position();
    } else {
        tools.Move(InputAt(event->position(), event->modifiers()));
    }
    update();
}

void PlanView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        panning = false;
    else if (event->button() == Qt::LeftButton)
        tools.Release(InputAt(event->position(), event->modifiers()));
    update();
}

void PlanView::wheelEvent(QWheelEvent* event)
{
    // 120 is one notch of a usual wheel. A delta of 240 gives two steps, a zoom of 1.5625; the
    // division cuts anything under 120 to no step.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) {
        viewport.ZoomAt(std::pow(WheelStep, steps), event->position());
        update();
    }
    // Accepted even without a step, so the wheel does not go on to scroll a parent widget.
    event->accept();
}

void PlanView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (!tools.Escape()) {
            event->ignore();  // on to the window around the plan
            return;
        }
        update();
        return;
    }
    // The plain letters are tested before the action table, so C, A and L without modifiers do not
    // reach it, while combinations such as Ctrl+C do.
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::NoModifier) {
        tools.Close();
        update();
        return;
    }
    if ((event->key() == Qt::Key_A || event->key() == Qt::Key_L) && event->modifiers() == Qt::NoModifier) {
        // A turns arcs on and L turns them off for the active tool.
        tools.Active().SetArcs(event->key() == Qt::Key_A);
        update();
        return;
    }
    if (const ActionEntry* entry = FindAction(event->keyCombination()); entry && actionHandler) {
        actionHandler(entry->action);
        update();
        return;
    }
    // A key without an action, or with no handler set, goes to the base class, which leaves it to
    // the parent widget.
    QWidget::keyPressEvent(event);
}

void PlanView::dragEnterEvent(QDragEnterEvent* event)
{
    // If the drag is not accepted here, Qt sends no moves or drop for it.
    if (dragHook && dragHook(DragPhase::Enter, event->position().toPoint(), event->mimeData()))
        event->acceptProposedAction();
}

void PlanView::dragMoveEvent(QDragMoveEvent* event)
{
    if (dragHook && dragHook(DragPhase::Move, event->position().toPoint(), event->mimeData()))
        event->acceptProposedAction();
    update();
}

void PlanView::dropEvent(QDropEvent* event)
{
    if (dragHook && dragHook(DragPhase::Drop, event->position().toPoint(), event->mimeData()))
        event->acceptProposedAction();
    update();
}

}  // namespace planmovie
