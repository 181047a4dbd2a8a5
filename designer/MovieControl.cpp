// The plan editor behind the movie interface.
#include "designer/MovieControl.h"

#include "planmovie/protocol/PlanMovieWidget.h"

namespace designer {

namespace {

// Adapter from the movie interface to the plan editor's widget. It holds a plain pointer to a
// widget that belongs to the parent, so it must not be used once the parent has destroyed that
// widget.
class PlanMovie : public MovieControl {
public:
    explicit PlanMovie(QWidget* parent) : widget(new planmovie::PlanMovieWidget(parent)) {}

    QWidget* Widget() override { return widget; }
    void SetVariable(const QString& name, const QString& value) override { widget->SetVariable(name, value); }
    QString GetVariable(const QString& name) const override { return widget->GetVariable(name); }
    void SetCommandHandler(CommandHandler handler) override
    {
        // The old connection goes first, or each new handler would be called in addition to the
        // earlier ones. On the first call the connection is still empty and disconnecting does
        // nothing.
        QObject::disconnect(connection);
        // The widget is the context object and the lambda holds the handler, not this adapter. The
        // connection therefore lasts as long as the widget, even past the adapter, and what the
        // handler refers to must live that long too.
        connection = QObject::connect(widget, &planmovie::PlanMovieWidget::FSCommand, widget,
                                      [handler = std::move(handler)](const QString& command, const QString& args) {
                                          if (handler)
                                              handler(command, args);
                                      });
    }

    void SetDragHandler(DragHandler handler) override
    {
        widget->SetDragHook([handler = std::move(handler)](planmovie::DragPhase phase, QPoint control,
                                                           const QMimeData* data) {
            // A phase other than Enter and Move is passed on as Drop.
            const MovieDrag drag = phase == planmovie::DragPhase::Enter  ? MovieDrag::Enter
                                   : phase == planmovie::DragPhase::Move ? MovieDrag::Move
                                                                         : MovieDrag::Drop;
            // An empty handler refuses the drag.
            return handler && handler(drag, control.x(), control.y(), data);
        });
    }

    std::vector<QRect> FloorAreas(const QString& planName) const override
    {
        // Scans the rooms in document order, maps each from plan units to control pixels and then
        // to the screen, and moves the wanted one to the front. With rooms A, B, C and B wanted,
        // the result is B, A, C.
        const std::string wanted = planName.toStdString();
        planmovie::PlanView& view = widget->View();
        const QTransform toControl = view.Viewport().ToControl();
        std::vector<QRect> areas;
        bool named = false;
        for (const planmovie::PlanObject& object : widget->Document().Objects()) {
            const planmovie::PlanRect& b = object.shape.bounds;
            if (object.kind != planmovie::PlanKind::Room || b.Empty())
                continue;
            // The aligned rectangle grows outward to whole pixels, so no part of the room is cut
            // off by rounding.
            const QRect onControl = toControl.mapRect(QRectF(b.left, b.top, b.Width(), b.Height())).toAlignedRect();
            const QRect onScreen(view.mapToGlobal(onControl.topLeft()), onControl.size());
            // Just the first room of that name goes to the front; a later one with the same name
            // keeps its place among the others.
            if (!named && object.PlanName() == wanted) {
                areas.insert(areas.begin(), onScreen);
                named = true;
            } else {
                areas.push_back(onScreen);
            }
        }
        // Without a match the rectangles gathered so far are dropped, so a caller can rely on the
        // first entry being the wanted floor.
        return named ? areas : std::vector<QRect>();
    }

    std::optional<QRect> SelectionArea() const override
    {
        const std::optional<QRect> area = widget->SelectionArea();
        if (!area)
            return std::nullopt;
        return QRect(widget->View().mapToGlobal(area->topLeft()), area->size());
    }

    std::optional<std::string> SelectionRecord() const override
    {
        // The object picked last stands for the selection, as for SelectionArea.
        const std::vector<planmovie::ObjectId>& ids = widget->Selected().Ids();
        // Goes from the newest pick to older ones and skips ids the document does not find.
        for (auto id = ids.rbegin(); id != ids.rend(); ++id)
            if (const planmovie::PlanObject* object = widget->Document().Find(*id))
                return std::string(object->record.Text());
        return std::nullopt;
    }

    void SetChangeHandler(std::function<void()> handler) override
    {
        // Kept apart from the command connection, so that replacing one handler leaves the other
        // in place.
        QObject::disconnect(changeConnection);
        changeConnection = QObject::connect(widget, &planmovie::PlanMovieWidget::PlanChanged, widget,
                                            [handler = std::move(handler)] {
                                                if (handler)
                                                    handler();
                                            });
    }

private:
    planmovie::PlanMovieWidget* widget;  // owned by its parent
    QMetaObject::Connection connection;
    QMetaObject::Connection changeConnection;
};

}  // namespace

std::unique_ptr<MovieControl> CreatePlanMovie(QWidget* parent)
{
    return std::make_unique<PlanMovie>(parent);
}

}  // namespace designer
