// "文字": a click asks for a text typed in place at that point (the view's editor, which adds it
// as one edit); Esc gives the place back to the selection tool.
#pragma once

#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class TextTool final : public PlanTool {
public:
    static constexpr std::string_view ToolName = "文字";

    using PlanTool::PlanTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

    void Press(const ToolInput& input) override
    {
        Raise({.kind = ToolEventKind::EditText, .rect = {input.at.x, input.at.y, input.at.x, input.at.y}});
    }
    bool Escape() override
    {
        Raise({ToolEventKind::ToolReleased});
        return true;
    }
};

}  // namespace planmovie
