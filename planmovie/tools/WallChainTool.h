// "自由墙": straight walls clicked end to end, each joined to the last. The clicked line is the
// walls' right face, centre or left face (DrawSide); C closes the chain (as does a click on its
// first point) and keeps the tool for the next one; Esc ends it and says so. The chain becomes
// walls as one edit when it ends; a closed chain drawn anticlockwise is turned round, so that its
// room lies on the walls' room faces.
#pragma once

#include "planmovie/tools/DrawingContext.h"
#include "planmovie/tools/PlanTool.h"

namespace planmovie {

// The text shown beside a segment being drawn: its length in whole mm and its bearing in degrees
// (0 to 360, one decimal).
[[nodiscard]] std::string SegmentLabel(double millimetres, double degrees);

class WallChainTool final : public PlanTool {
public:
    enum class Status { WaitStart, WaitNext };
    static constexpr std::string_view ToolName = "自由墙";

    WallChainTool(ToolContext& context, DrawingContext& drawing) : PlanTool(context), drawing(drawing) {}
    [[nodiscard]] std::string_view Name() const override { return ToolName; }
    [[nodiscard]] Status GetStatus() const { return status; }

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override;
    void RightClick(const ToolInput& input) override;
    bool Escape() override;
    void Close() override;
    void Cancel() override;
    bool TypedSegment(double millimetres, double degrees, std::optional<double> thickness) override;
    [[nodiscard]] std::optional<double> SegmentAngle() const override;
    void Preview(PlanPreview& preview) const override;

private:
    void AddPoint(PlanPoint point);
    // Makes the walls of the chain (closed or not) and starts over.
    void Finish(bool closed);
    [[nodiscard]] std::vector<PlanWall> Walls(std::vector<PlanPoint> points, std::vector<double> thickness,
                                              bool closed) const;

    DrawingContext& drawing;
    Status status = Status::WaitStart;
    std::vector<PlanPoint> points;
    std::vector<double> thickness;  // per piece, plan units
    std::optional<double> typedThickness;
    PlanPoint now;
};

}  // namespace planmovie
