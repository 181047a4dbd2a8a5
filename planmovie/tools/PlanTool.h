// The editing tools: one class per tool, driven in plan coordinates (no window needed), each with
// a small status enum. A tool edits through PlanEdit (one edit, one undo step), shows its work in
// progress as a throw-away preview and tells the outside what happened through ToolEvent, which
// the protocol layer turns into host commands.
#pragma once

#include "planmovie/model/PlanGeometry.h"
#include "planmovie/model/Selection.h"
#include "planmovie/model/UndoStack.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

enum class ToolEventKind {
    LineEnded,     // the user ended a line being drawn (Esc)
    ToolReleased,  // the tool gave up its place to the selection tool (Esc)
    ZoomTo,        // show `rect`
    Message,       // tell the user `text` (why nothing was made)
    FloorAdded,    // a floor was made; `id` names it
    AskSide,       // dimension the walls on side `code` (1 left, 2 below, 3 right, 4 above)?
    LineMenu,      // the user asks for the menu of the line being drawn
    ObjectOpened,  // the user opened object `id` (a double click)
    SelectionChanged,  // the selection is now another
    ContextMenu,   // the right button over object `id` (0: none)
    EditText,      // type a text at `rect`'s top left (`id` 0) or new words for text `id`
    PartPlaced,    // the element being placed became object `id`
    CeilingAdded,  // ceiling `id` was drawn
};

struct ToolEvent {
    ToolEventKind kind;
    PlanRect rect{};
    std::string text{};
    int code = 0;
    ObjectId id = 0;
};

// What a tool shows while it works; drawn over the plan and never part of it.
struct PreviewLabel {
    PlanPoint at;  // the text's centre
    std::string text;
};
struct PlanPreview {
    std::vector<std::vector<PlanPoint>> lines;
    std::optional<PlanRect> band;  // a rubber band
    std::vector<PreviewLabel> labels;
};

struct ToolContext {
    PlanDocument& document;
    UndoStack& undo;
    Selection& selection;
    double pickTolerance = 0.5;  // plan units the pointer may miss by
    std::function<void(const ToolEvent&)> raise;
};

struct ToolInput {
    PlanPoint at;
    bool shift = false;
    bool control = false;
};

class PlanTool {
public:
    explicit PlanTool(ToolContext& context) : context(context) {}
    virtual ~PlanTool() = default;
    PlanTool(const PlanTool&) = delete;
    PlanTool& operator=(const PlanTool&) = delete;

    // The operation's name as the host reads it ("选择物体").
    [[nodiscard]] virtual std::string_view Name() const = 0;

    virtual void Press(const ToolInput&) {}
    virtual void Move(const ToolInput&) {}
    virtual void Release(const ToolInput&) {}
    virtual void DoubleClick(const ToolInput&) {}
    virtual void RightClick(const ToolInput&) {}
    // The user's Esc. The handler falls back to the selection tool when this returns true.
    virtual bool Escape() { return true; }
    // The user's C: close the line being drawn.
    virtual void Close() {}
    // The user's A and L: the next pieces are arcs, or straight.
    virtual void SetArcs(bool) {}
    // The next piece of the line typed in: its length in mm, its direction in degrees (clockwise
    // on the plan from +x), and a new wall thickness in mm when given. False: the tool draws no
    // line or has no start yet.
    virtual bool TypedSegment(double, double, std::optional<double> = {}) { return false; }
    // The direction of the piece being drawn, degrees as for TypedSegment.
    [[nodiscard]] virtual std::optional<double> SegmentAngle() const { return std::nullopt; }
    // The host ends the operation in progress; the tool stays chosen, back at its start.
    virtual void Cancel() {}
    virtual void Preview(PlanPreview&) const {}

protected:
    void Raise(const ToolEvent& event) const
    {
        if (context.raise)
            context.raise(event);
    }
    ToolContext& context;
};

}  // namespace planmovie
