/*
 * Turns the back panel's y and depth into its front face, as a number and as a formula, and builds
 * a part's depth formula on that text. A half of the face that has a formula keeps it and the
 * other half becomes a number, so the part follows the composition as far as the panel does. The
 * corner ending is appended last, to either form.
 */
#include "lib3d/cabinet/realise/BayDepthFormulas.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"

namespace lib3d {

BayDepthFormulas MakeBayDepthFormulas(const CCabinetPart* backPanel, const CGuiGroup* composition)
{
    BayDepthFormulas values;
    if (backPanel) {
        const double y = backPanel->placement.PositionY;
        const double depth = backPanel->placement.SizeY;
        values.backY = y;
        values.backFace = y + depth;
        const std::string& fy = backPanel->fy;
        const std::string& fsy = backPanel->fsy;
        if (!fy.empty() && !fsy.empty())
            values.backFaceFormula = fy + "+" + fsy;
        else if (!fy.empty())
            values.backFaceFormula = fy + "+" + NumberToText(depth);
        else if (!fsy.empty())
            values.backFaceFormula = y > 0.0 ? NumberToText(y) + "+" + fsy : fsy;
        else
            values.backFaceFormula = NumberToText(values.backFace);
    }
    // The brackets make the whole face be subtracted: y 10 with the depth formula "BD" gives
    // "D-GD-(10+BD)", where without them BD would be added. A panel at y 0 takes the plain form.
    values.depthFormula = !values.backFaceFormula.empty() && values.backY > 0.0
                              ? "D-GD-(" + values.backFaceFormula + ")"
                              : std::string("D-BD-GD");
    if (composition && composition->GoodsType == "转角柜") {
        const std::string& name = composition->placement.ObjectName;
        if (Contains(name, "右"))
            values.depthFormula += "-TR";
        else if (Contains(name, "左"))
            values.depthFormula += "-TL";
    }
    return values;
}

}  // namespace lib3d
