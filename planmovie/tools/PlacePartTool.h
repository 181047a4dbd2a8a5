// "放置物体": the element the host handed in follows the pointer (or the host's drag positions)
// and a click or the host's drop places it as a new object; Esc drops it. Doors, windows and
// openings keep to the straight wall under them, along it, turned to the side the pointer is on.
#pragma once

#include "planmovie/tools/DrawingContext.h"
#include "planmovie/tools/PlanTool.h"

namespace planmovie {

class PlacePartTool final : public PlanTool {
public:
    enum class Status { Following, Placed };
    static constexpr std::string_view ToolName = "放置物体";

    // Takes the context's element; without one the tool has nothing to place.
    PlacePartTool(ToolContext& context, DrawingContext& drawing);
    [[nodiscard]] std::string_view Name() const override { return ToolName; }
    [[nodiscard]] Status GetStatus() const { return status; }
    // The element's name as the host gave it; "" once placed or without an element.
    [[nodiscard]] std::string ElementName() const;

    void Press(const ToolInput& input) override;
    void Move(const ToolInput& input) override { FollowTo(input.at); }
    bool Escape() override;
    void Cancel() override {}
    void Preview(PlanPreview& preview) const override;

    // The host's drag over the plan and its drop.
    void FollowTo(PlanPoint at);
    void Drop();

private:
    [[nodiscard]] PlanObject Placed() const;

    std::optional<PartElement> element;
    std::string title;
    Status status = Status::Following;
    PlanPoint at;
    bool moved = false;
};

}  // namespace planmovie
