// Registers one tool of each kind with the canvas; the rectangle tool first.
#include "paving/tools/ToolSet.h"

#include "paving/tools/TCircleRegionOP.h"
#include "paving/tools/TCircleRingRegionOP.h"
#include "paving/tools/TDiamondRegionOP.h"
#include "paving/tools/TPlineRegionOP.h"
#include "paving/tools/TRectRingRegionOP.h"
#include "paving/tools/TRegionOP.h"
#include "paving/tools/TTextOP.h"

namespace paving {

// Builds the tools on the heap, gives them a reference to the canvas they will work on, and hands
// them to that same canvas as unique pointers, so the caller keeps none of them; the order of the
// calls is the order the canvas receives them in.
void AddEditTools(TMyCanvas& canvas)
{
    canvas.AddTool(std::make_unique<TRegionOP>(canvas));
    canvas.AddTool(std::make_unique<TCircleRegionOP>(canvas));
    canvas.AddTool(std::make_unique<TDiamondRegionOP>(canvas));
    canvas.AddTool(std::make_unique<TCircleRingRegionOP>(canvas));
    canvas.AddTool(std::make_unique<TRectRingRegionOP>(canvas));
    canvas.AddTool(std::make_unique<TPlineRegionOP>(canvas));
    canvas.AddTool(std::make_unique<TTextOP>(canvas));
}

}  // namespace paving
