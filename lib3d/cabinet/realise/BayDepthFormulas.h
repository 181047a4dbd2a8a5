// Where the free depth of a bay starts and how a part placed in it keeps its depth in step with
// the composition: the back panel's front face as a number and as a formula, and the depth
// formula a shelf, board or rack takes.
#pragma once

#include <string>

namespace lib3d {

class CCabinetPart;
class CGuiGroup;

struct BayDepthFormulas {
    double backFace = 0.0;        // A: the back panel's y + depth; 0 without one
    double backY = 0.0;           // B: the back panel's y; 0 without one
    std::string backFaceFormula;  // S: the front face over the composition's variables; "" without one
    std::string depthFormula;     // "D-BD-GD", or "D-GD-(S)" when S is set and B > 0
};

// The values for a part placed in front of `backPanel` (null: none found). With a composition
// of kind "转角柜" the depth formula ends in "-TR" (name with "右") or "-TL" (name with "左");
// a caller that keeps the plain formula in corner cabinets passes no composition.
[[nodiscard]] BayDepthFormulas MakeBayDepthFormulas(const CCabinetPart* backPanel, const CGuiGroup* composition);

}  // namespace lib3d
