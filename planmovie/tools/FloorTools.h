// Floors: "地面" clicks a floor's corners (Esc, C or a click on the first corner ends it) and
// "生成地面" makes the floor of the region the walls close around the clicked point, taking that
// region from a floor already there (a room split by walls). Each floor is
// one edit (with the plan's total floor area) and is announced, so that the host can name it.
#pragma once

#include "planmovie/tools/DrawingContext.h"
#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class FloorTool final : public PlanTool {
public:
    enum class Status { WaitStart, WaitNext };
    static constexpr std::string_view ToolName = "地面";

    FloorTool(ToolContext& context, DrawingContext& drawing) : PlanTool(context), drawing(drawing) {}
    [[nodiscard]] std::string_view Name() const override { return ToolName; }
    [[nodiscard]] Status GetStatus() const { return status; }

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override;
    bool Escape() override;
    void Close() override { Finish(); }
    void Cancel() override;
    bool TypedSegment(double millimetres, double degrees, std::optional<double> thickness) override;
    [[nodiscard]] std::optional<double> SegmentAngle() const override;
    void Preview(PlanPreview& preview) const override;

private:
    void AddPoint(PlanPoint point);
    void Finish();

    DrawingContext& drawing;
    Status status = Status::WaitStart;
    std::vector<PlanPoint> points;
    PlanPoint now;
};

class AutoFloorTool final : public PlanTool {
public:
    static constexpr std::string_view ToolName = "生成地面";

    AutoFloorTool(ToolContext& context, DrawingContext& drawing) : PlanTool(context), drawing(drawing) {}
    [[nodiscard]] std::string_view Name() const override { return ToolName; }

    void Press(const ToolInput& input) override;
    bool Escape() override;

private:
    DrawingContext& drawing;
};

// Adds a floor over the outline as one edit and announces it; says why when the outline is too
// small for a room. With `split` the floors under it give up that part (CutFloorsUnder).
void AddFloor(ToolContext& context, const DrawingParameters& parameters, const std::vector<PlanPoint>& outline,
              const std::function<void(const ToolEvent&)>& raise, bool split = false);

}  // namespace planmovie
