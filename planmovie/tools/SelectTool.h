// "选择物体": a click picks the object under the pointer (Shift adds it), a drag from a selected
// object moves the selection as one edit, a double click opens the object, Esc clears the
// selection.
#pragma once

#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class SelectTool final : public PlanTool {
public:
    enum class Status { Idle, Pressed, Dragging };
    static constexpr std::string_view ToolName = "选择物体";

    using PlanTool::PlanTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }
    [[nodiscard]] Status GetStatus() const { return status; }

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override;
    void Release(const ToolInput& input) override;
    void DoubleClick(const ToolInput& input) override;
    bool Escape() override;
    void Cancel() override;
    void Preview(PlanPreview& preview) const override;

private:
    Status status = Status::Idle;
    PlanPoint start;
    PlanPoint now;
};

}  // namespace planmovie
