// "墙体拆分": a click on a straight wall splits it there into two joined walls (one edit).
#pragma once

#include "planmovie/tools/DrawingContext.h"
#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class WallSplitTool final : public PlanTool {
public:
    static constexpr std::string_view ToolName = "墙体拆分";

    WallSplitTool(ToolContext& context, DrawingContext& drawing) : PlanTool(context), drawing(drawing) {}
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

    void Press(const ToolInput& input) override;
    bool Escape() override;

private:
    DrawingContext& drawing;
};

}  // namespace planmovie
