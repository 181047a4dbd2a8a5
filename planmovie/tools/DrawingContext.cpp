// The drawing tools in the registry.
#include "planmovie/tools/DrawingContext.h"

#include "planmovie/tools/ArcWallTool.h"
#include "planmovie/tools/DimensionTools.h"
#include "planmovie/tools/FloorTools.h"
#include "planmovie/tools/OutlineTools.h"
#include "planmovie/tools/PlacePartTool.h"
#include "planmovie/tools/TextTool.h"
#include "planmovie/tools/ToolRegistry.h"
#include "planmovie/tools/WallChainTool.h"
#include "planmovie/tools/WallSplitTool.h"

#include <type_traits>

namespace planmovie {

// Fills the registry with one factory per drawing tool, keyed by the tool's own ToolName. A
// factory runs when a tool is wanted and builds a new tool on the context it is given. Most tools
// also receive the shared drawing context, by reference, so they see parameter changes at once;
// that context must outlive the registry's factories and the tools they make.
void RegisterDrawingTools(ToolRegistry& registry, DrawingContext& drawing)
{
    // The type_identity argument carries the tool type into the generic lambda, so the compiler
    // can deduce Tool from an ordinary call.
    const auto with = [&drawing]<typename Tool>(std::type_identity<Tool>) -> ToolFactory {
        // Captures the caller's DrawingContext itself, not the outer lambda, so the factory stays
        // valid after this function returns.
        return [&drawing](ToolContext& context) { return std::make_unique<Tool>(context, drawing); };
    };
    registry.Register(std::string(WallChainTool::ToolName), with(std::type_identity<WallChainTool>{}));
    registry.Register(std::string(ArcWallTool::ToolName), with(std::type_identity<ArcWallTool>{}));
    registry.Register(std::string(FloorTool::ToolName), with(std::type_identity<FloorTool>{}));
    registry.Register(std::string(AutoFloorTool::ToolName), with(std::type_identity<AutoFloorTool>{}));
    registry.Register(std::string(DimensionTool::ToolName), with(std::type_identity<DimensionTool>{}));
    registry.Register(std::string(WallSplitTool::ToolName), with(std::type_identity<WallSplitTool>{}));
    registry.Register(std::string(PlacePartTool::ToolName), with(std::type_identity<PlacePartTool>{}));
    registry.Register(std::string(CeilingTool::ToolName), with(std::type_identity<CeilingTool>{}));
    registry.Register(std::string(OpeningTool::ToolName), with(std::type_identity<OpeningTool>{}));
    registry.Register(std::string(LineTool::ToolName), with(std::type_identity<LineTool>{}));
    registry.Register(std::string(PipeTool::ToolName), with(std::type_identity<PipeTool>{}));
    registry.Register(std::string(CircleTool::ToolName), with(std::type_identity<CircleTool>{}));
    // This tool's constructor takes the tool context alone, so the shared helper doesn't fit.
    registry.Register(std::string(TextTool::ToolName),
                      [](ToolContext& context) { return std::make_unique<TextTool>(context); });
    // Built from the tool context alone, through the constructor inherited from PlanTool.
    registry.Register(std::string(WallDimensionTool::ToolName),
                      [](ToolContext& context) { return std::make_unique<WallDimensionTool>(context); });
}

}  // namespace planmovie
