// The outline tools, one class each: "实多义线" (a ceiling, or a platform when the host's outline
// kind is 2), "实多义线洞口" (an opening cut into the ceiling or platform around it), "多义线" (a
// line) and "多义线管道" (a pipe) are clicked point by point; "圆形吊顶" takes a centre and a
// point of the circle (an opening when the outline kind is 3). A and L switch to arc pieces (the
// next two clicks: a point of the arc and its end) and back to straight ones. Esc ends the
// outline, C closes it, a click on the first point closes an area; each outline is one edit. An
// outline too small for an area is not written: the user is told.
#pragma once

#include "planmovie/model/PlanOutlines.h"
#include "planmovie/tools/DrawingContext.h"
#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class OutlineTool : public PlanTool {
public:
    enum class Status { WaitStart, WaitNext, WaitArcEnd };

    OutlineTool(ToolContext& context, DrawingContext& drawing) : PlanTool(context), drawing(drawing) {}
    [[nodiscard]] Status GetStatus() const { return status; }

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override;
    bool Escape() override;
    void Close() override;
    void Cancel() override;
    void SetArcs(bool arcs) override;
    bool TypedSegment(double millimetres, double degrees, std::optional<double> thickness) override;
    [[nodiscard]] std::optional<double> SegmentAngle() const override;
    void Preview(PlanPreview& preview) const override;

protected:
    // Writes the outline; `closed` when the user closed it.
    virtual void Write(const std::vector<PlanPoint>& points, bool closed) = 0;
    // Areas close on their first point and are written closed whatever ends them.
    [[nodiscard]] virtual bool Area() const { return true; }
    [[nodiscard]] OutlineStyle Style() const;
    void Tell(std::string text) const { Raise({.kind = ToolEventKind::Message, .text = std::move(text)}); }

    DrawingContext& drawing;

private:
    void AddPoint(PlanPoint point);
    void End(bool closed);

    Status status = Status::WaitStart;
    std::vector<PlanPoint> points;
    PlanPoint middle;  // the arc's point while its end is awaited
    PlanPoint now;
};

class CeilingTool final : public OutlineTool {
public:
    static constexpr std::string_view ToolName = "实多义线";
    using OutlineTool::OutlineTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

protected:
    void Write(const std::vector<PlanPoint>& points, bool closed) override;
};

class OpeningTool final : public OutlineTool {
public:
    static constexpr std::string_view ToolName = "实多义线洞口";
    using OutlineTool::OutlineTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

protected:
    void Write(const std::vector<PlanPoint>& points, bool closed) override;
};

class LineTool final : public OutlineTool {
public:
    static constexpr std::string_view ToolName = "多义线";
    using OutlineTool::OutlineTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

protected:
    void Write(const std::vector<PlanPoint>& points, bool closed) override;
    [[nodiscard]] bool Area() const override { return false; }
};

class PipeTool final : public OutlineTool {
public:
    static constexpr std::string_view ToolName = "多义线管道";
    using OutlineTool::OutlineTool;
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

protected:
    void Write(const std::vector<PlanPoint>& points, bool closed) override;
    [[nodiscard]] bool Area() const override { return false; }
};

class CircleTool final : public PlanTool {
public:
    enum class Status { WaitCentre, WaitRadius };
    static constexpr std::string_view ToolName = "圆形吊顶";

    CircleTool(ToolContext& context, DrawingContext& drawing) : PlanTool(context), drawing(drawing) {}
    [[nodiscard]] std::string_view Name() const override { return ToolName; }
    [[nodiscard]] Status GetStatus() const { return status; }

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override;
    bool Escape() override;
    void Cancel() override { status = Status::WaitCentre; }
    void Preview(PlanPreview& preview) const override;

private:
    DrawingContext& drawing;
    Status status = Status::WaitCentre;
    PlanPoint centre;
    PlanPoint now;
};

}  // namespace planmovie
