// The plan movie as the main form drives it: variables set and read as wide texts, commands
// received through one handler. The plan editor stands behind it in the program; tests put a
// recording movie in its place.
#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace designer {

// The phases of a drag over the movie.
enum class MovieDrag { Enter, Move, Drop };

class MovieControl {
public:
    using CommandHandler = std::function<void(const QString& command, const QString& args)>;
    // Gets drags over the control in control pixels; returns whether the drag is accepted.
    using DragHandler = std::function<bool(MovieDrag phase, int x, int y, const QMimeData* data)>;

    virtual ~MovieControl() = default;

    // The control's widget, owned by the parent it was made for.
    [[nodiscard]] virtual QWidget* Widget() = 0;
    // Returns at once; the movie reacts later, from the event loop.
    virtual void SetVariable(const QString& name, const QString& value) = 0;
    // "" when the movie has no such variable.
    [[nodiscard]] virtual QString GetVariable(const QString& name) const = 0;
    // Commands raised by the movie arrive here, one at a time, from the event loop.
    virtual void SetCommandHandler(CommandHandler handler) = 0;
    virtual void SetDragHandler(DragHandler handler) = 0;
    // The floors' rectangles on the screen, the one named `planName` first; empty when the movie
    // has no such floor or cannot tell.
    [[nodiscard]] virtual std::vector<QRect> FloorAreas(const QString& /*planName*/) const { return {}; }
    // The screen rectangle of the object that stands for the selection (the one picked last);
    // nothing when none is selected or the movie cannot tell.
    [[nodiscard]] virtual std::optional<QRect> SelectionArea() const { return std::nullopt; }
    // The plan's record of that object (its place in plan units among its fields); nothing when
    // none is selected or the movie cannot tell.
    [[nodiscard]] virtual std::optional<std::string> SelectionRecord() const { return std::nullopt; }
    // Called from the event loop after the plan changed (an edit, an undo, a redo), once however
    // many objects the change touched.
    virtual void SetChangeHandler(std::function<void()> /*handler*/) {}
};

// Makes the movie for the plan page inside `parent`.
using MovieFactory = std::function<std::unique_ptr<MovieControl>(QWidget* parent)>;

// The plan editor.
[[nodiscard]] std::unique_ptr<MovieControl> CreatePlanMovie(QWidget* parent);

}  // namespace designer
