// Dimension tools. "两点标注": click the two measured points, then where the dimension line goes
// (one edit per dimension); "结构标注": click beside the walls and the host is asked how to
// dimension that side (the answer makes the dimensions, see AddWallDimensions). Esc gives way.
#pragma once

#include "planmovie/tools/DrawingContext.h"
#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class DimensionTool final : public PlanTool {
public:
    enum class Status { FirstPoint, SecondPoint, Offset };
    static constexpr std::string_view ToolName = "两点标注";

    DimensionTool(ToolContext& context, DrawingContext& drawing) : PlanTool(context), drawing(drawing) {}
    [[nodiscard]] std::string_view Name() const override { return ToolName; }
    [[nodiscard]] Status GetStatus() const { return status; }

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override;
    bool Escape() override;
    void Cancel() override { status = Status::FirstPoint; }
    void Preview(PlanPreview& preview) const override;

private:
    DrawingContext& drawing;
    Status status = Status::FirstPoint;
    PlanPoint first;
    PlanPoint second;
    PlanPoint now;
};

class WallDimensionTool final : public PlanTool {
public:
    static constexpr std::string_view ToolName = "结构标注";

    using PlanTool::PlanTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

    void Press(const ToolInput& input) override;
    bool Escape() override;
};

}  // namespace planmovie
