// "选择物体": a click picks the object under the pointer (Shift adds it), a drag from empty
// ground selects the objects wholly inside its rectangle (Shift adds them), a drag from a
// selected object moves the selection as one edit (a door or window dragged alone keeps to the
// walls it passes), a double click opens the object, the right button asks for the object's
// menu, Esc clears the selection. Every change of the selection is told.
#pragma once

#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class SelectTool final : public PlanTool {
public:
    enum class Status { Idle, Pressed, Dragging, Spanning };
    static constexpr std::string_view ToolName = "选择物体";

    using PlanTool::PlanTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }
    [[nodiscard]] Status GetStatus() const { return status; }

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override;
    void Release(const ToolInput& input) override;
    void DoubleClick(const ToolInput& input) override;
    void RightClick(const ToolInput& input) override;
    bool Escape() override;
    void Cancel() override;
    void Preview(PlanPreview& preview) const override;

private:
    void SetSelection(std::vector<ObjectId> ids);
    // The lone opening being dragged, placed where the drop would put it; nothing otherwise.
    [[nodiscard]] std::optional<PlanObject> SeatedDrag() const;

    Status status = Status::Idle;
    PlanPoint start;
    PlanPoint now;
    bool adding = false;
};

}  // namespace planmovie
