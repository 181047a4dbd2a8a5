// The tool registry and the tool handler.
#include "planmovie/tools/ToolRegistry.h"

#include "planmovie/tools/RectangleTools.h"
#include "planmovie/tools/SelectTool.h"
#include "planmovie/tools/ToolHandler.h"

#include <algorithm>

namespace planmovie {

namespace {

// Keeps a list of named tool factories and the one tool that is live at a time. Choosing a name
// looks up its factory, calls it with the handler's context and swaps the result in, which
// destroys the tool before it. The handler keeps references to the context and the registry, so
// both must outlive it.
template <typename Tool>
ToolFactory FactoryOf()
{
    return [](ToolContext& context) { return std::make_unique<Tool>(context); };
}

}  // namespace

ToolRegistry::ToolRegistry()
{
    Register(std::string(SelectTool::ToolName), FactoryOf<SelectTool>());
    Register(std::string(WindowSelectTool::ToolName), FactoryOf<WindowSelectTool>());
    Register(std::string(ZoomWindowTool::ToolName), FactoryOf<ZoomWindowTool>());
}

void ToolRegistry::Register(std::string name, ToolFactory factory)
{
    const auto found = std::find_if(factories.begin(), factories.end(), [&](const auto& f) { return f.first == name; });
    if (found != factories.end())
        found->second = std::move(factory);
    else
        factories.emplace_back(std::move(name), std::move(factory));
}

std::unique_ptr<PlanTool> ToolRegistry::Create(std::string_view name, ToolContext& context) const
{
    const auto found = std::find_if(factories.begin(), factories.end(), [&](const auto& f) { return f.first == name; });
    return found == factories.end() ? nullptr : found->second(context);
}

ToolHandler::ToolHandler(ToolContext& context, const ToolRegistry& registry) : context(context), registry(registry)
{
    // The other methods use the active tool without a null check, so one must exist before the
    // constructor ends.
    ReleaseTool();
}

bool ToolHandler::Choose(std::string_view name)
{
    // Built before the old tool is touched, so an unknown name leaves both the active tool and the
    // count as they were.
    std::unique_ptr<PlanTool> tool = registry.Create(name, context);
    if (!tool)
        return false;
    active = std::move(tool);
    ++generation;
    return true;
}

void ToolHandler::ReleaseTool()
{
    active = std::make_unique<SelectTool>(context);
    ++generation;
}

bool ToolHandler::Escape()
{
    // Asked before the tool's own Escape runs, since that could change the status or the selection
    // being tested.
    if (const auto* select = dynamic_cast<const SelectTool*>(active.get());
        select && select->GetStatus() == SelectTool::Status::Idle && context.selection.Empty())
        return false;
    if (active->Escape())
        ReleaseTool();
    return true;
}

PlanPreview ToolHandler::Preview() const
{
    PlanPreview preview;
    active->Preview(preview);
    return preview;
}

}  // namespace planmovie
