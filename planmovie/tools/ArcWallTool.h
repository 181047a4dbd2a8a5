// "多义墙": arc walls clicked as start, middle and end; each arc becomes a wall at once (one edit)
// and the next one starts at its end, joined to it. C closes the chain with a straight wall back
// to its first point (the chain turned round when it runs anticlockwise, so that its room lies on
// the walls' room faces); Esc ends it and says so. The clicked arc is the walls' centre line.
#pragma once

#include "planmovie/tools/DrawingContext.h"
#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class ArcWallTool final : public PlanTool {
public:
    enum class Status { WaitStart, WaitMiddle, WaitEnd };
    static constexpr std::string_view ToolName = "多义墙";

    ArcWallTool(ToolContext& context, DrawingContext& drawing) : PlanTool(context), drawing(drawing) {}
    [[nodiscard]] std::string_view Name() const override { return ToolName; }
    [[nodiscard]] Status GetStatus() const { return status; }

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override;
    bool Escape() override;
    void Close() override;
    void Cancel() override;
    void Preview(PlanPreview& preview) const override;

private:
    [[nodiscard]] PlanPoint Snapped(PlanPoint raw) const;
    // Adds one wall joined to whatever free wall end it starts or ends on; nothing when too short.
    std::optional<ObjectId> AddWall(PlanEdit& edit, PlanWall wall);

    DrawingContext& drawing;
    Status status = Status::WaitStart;
    PlanPoint chainStart;
    PlanPoint start;
    PlanPoint middle;
    PlanPoint now;
    std::vector<ObjectId> chain;  // the walls of the chain being drawn
};

}  // namespace planmovie
