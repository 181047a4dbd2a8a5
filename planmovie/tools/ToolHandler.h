// Owns the active tool and routes every input to it. Without another choice the selection tool
// is active; a tool that gives up (Esc) makes way for it.
#pragma once

#include "planmovie/tools/ToolRegistry.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace planmovie {

class ToolHandler {
public:
    ToolHandler(ToolContext& context, const ToolRegistry& registry);

    [[nodiscard]] PlanTool& Active() const { return *active; }
    [[nodiscard]] std::string_view ActiveName() const { return active->Name(); }
    // Counts the tools made active: a hint given for one tool is stale once the count moves on.
    [[nodiscard]] std::uint64_t Generation() const { return generation; }

    // Chooses a tool by name; false (the active tool kept) when no tool has that name.
    bool Choose(std::string_view name);
    // Back to the selection tool.
    void ReleaseTool();
    // The operation in progress ends; the tool stays.
    void Cancel() { active->Cancel(); }

    void Press(const ToolInput& input) { active->Press(input); }
    void Move(const ToolInput& input) { active->Move(input); }
    void Release(const ToolInput& input) { active->Release(input); }
    void DoubleClick(const ToolInput& input) { active->DoubleClick(input); }
    void RightClick(const ToolInput& input) { active->RightClick(input); }
    void Close() { active->Close(); }
    // The user's Esc; false when there was nothing for it to end (the selection tool at rest,
    // nothing selected), so that the window around the plan may use the key.
    bool Escape();
    [[nodiscard]] PlanPreview Preview() const;

private:
    ToolContext& context;
    const ToolRegistry& registry;
    std::unique_ptr<PlanTool> active;
    std::uint64_t generation = 0;
};

}  // namespace planmovie
