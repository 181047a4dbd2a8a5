// A suspended ceiling (吊顶): one board model laid as a single board over the whole area or
// as a grid of equal boards, in a group named 吊顶 that the composition holds last.
#pragma once

#include "lib3d/cabinet/compose/CComposeGroup.h"

#include <string>
#include <string_view>

namespace lib3d {

class CCeilingGroup : public CComposeGroup {
public:
    CCeilingGroup();

    double CW = 1000.0;  // board size along x
    double CL = 1000.0;  // board size along y
    int FillType = 0;    // 1: a grid of boards; else one board over the whole area
    std::string CeilModel;

    // A ceiling template: attributes, variables, material, board model and fill type, then the
    // composition's evaluation, product id and link code. False, after a message, for a file
    // that does not load or has no ComposeGroup; silently for another kind or a board model
    // that is not found.
    [[nodiscard]] bool LoadXml(std::string_view path) override;
    // Every child (the boards are no cabinets), the board sizes, fill type and model.
    [[nodiscard]] std::unique_ptr<CGuiGroup> CloneGroup() const override;
    // The board model file the text stands for, as the model look-up finds it; "" when none.
    [[nodiscard]] virtual std::string GetModelFile(std::string_view text) const;
    // Appends the 吊顶 group with its boards. Nothing without a board model. Neither evaluates
    // formulas nor makes scene nodes.
    void LayoutCeiling();
};

}  // namespace lib3d
