// The plan on screen: paints the plan through PlanPainter, turns mouse input into plan points for
// the active tool, zooms by the wheel, pans with the middle button, shows the hint and hands
// drags from outside, in control pixels, to a hook. Keys of the action table go to a handler.
#pragma once

#include "planmovie/tools/ToolHandler.h"
#include "planmovie/view/PlanActions.h"
#include "planmovie/view/PlanPainter.h"
#include "planmovie/view/PlanShapeCache.h"
#include "planmovie/view/PictureCache.h"
#include "planmovie/view/PlanViewport.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QMimeData;

namespace planmovie {

enum class DragPhase { Enter, Move, Drop };

class PlanView : public QWidget {
    Q_OBJECT
public:
    PlanView(PlanDocument& document, Selection& selection, ToolHandler& tools, ToolContext& context,
             QWidget* parent = nullptr);

    [[nodiscard]] PlanViewport& Viewport() { return viewport; }
    [[nodiscard]] PaintOptions& Options() { return options; }
    // The hint belongs to the tool active when it was given: it goes with that tool.
    void SetHint(const QString& text);
    [[nodiscard]] QString Hint() const { return tools.Generation() == hintTool ? hint : QString(); }
    // Stage units per control pixel as the host computed them; 0: use the widget's own fit.
    void SetHostScale(double scale) { hostScale = scale; }

    void ZoomAll();
    void ZoomBy(double factor);

    // Called for drags entering, moving over and dropped on the plan; returns whether the drag is
    // accepted. Without a hook nothing is accepted.
    using DragHook = std::function<bool(DragPhase phase, QPoint control, const QMimeData* data)>;
    void SetDragHook(DragHook hook) { dragHook = std::move(hook); }
    void SetActionHandler(std::function<void(EditorAction)> handler) { actionHandler = std::move(handler); }

    // A line of text typed in place at the plan point: Enter or leaving the editor hands the
    // words to `done`, Esc drops them. A new edit replaces one still open (which is handed on).
    void EditText(PlanPoint at, const QString& initial, std::function<void(const QString&)> done);
    [[nodiscard]] QLineEdit* TextEditor() const { return textEditor; }
    [[nodiscard]] PictureCache& Pictures() { return pictures; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    [[nodiscard]] ToolInput InputAt(QPointF control, Qt::KeyboardModifiers modifiers);

    PlanDocument& document;
    Selection& selection;
    ToolHandler& tools;
    ToolContext& context;
    PlanViewport viewport;
    PaintOptions options;
    QString hint;
    std::uint64_t hintTool = 0;  // the tool generation the hint was given for
    double hostScale = 0;
    bool panning = false;
    QPointF panFrom;
    DragHook dragHook;
    PictureCache pictures;
    PlanShapeCache shapes;  // what the painter read, kept between frames
    QLineEdit* textEditor = nullptr;
    std::function<void(EditorAction)> actionHandler;
};

}  // namespace planmovie
