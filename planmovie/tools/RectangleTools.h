// Tools that span a rectangle: "窗选物体" selects the objects wholly inside it, "窗口缩放" shows
// it. Both give their place back to the selection tool on Esc.
#pragma once

#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class RectangleTool : public PlanTool {
public:
    enum class Status { Idle, Spanning };

    using PlanTool::PlanTool;
    [[nodiscard]] Status GetStatus() const { return status; }

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override;
    void Release(const ToolInput& input) override;
    bool Escape() override;
    void Cancel() override { status = Status::Idle; }
    void Preview(PlanPreview& preview) const override;

protected:
    virtual void Spanned(const PlanRect& rect) = 0;

private:
    Status status = Status::Idle;
    PlanPoint start;
    PlanPoint now;
};

class WindowSelectTool final : public RectangleTool {
public:
    static constexpr std::string_view ToolName = "窗选物体";
    using RectangleTool::RectangleTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

protected:
    void Spanned(const PlanRect& rect) override;
};

class ZoomWindowTool final : public RectangleTool {
public:
    static constexpr std::string_view ToolName = "窗口缩放";
    using RectangleTool::RectangleTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

protected:
    void Spanned(const PlanRect& rect) override;
};

}  // namespace planmovie
