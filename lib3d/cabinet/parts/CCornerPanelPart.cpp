// An L-shaped board.
#include "lib3d/cabinet/parts/CCornerPanelPart.h"

#include "lib3d/cabinet/parts/CPanelPart.h"

namespace lib3d {

// Holds an L-shaped board and its outline. Corners change only when BuildOutline runs, so call it
// again after altering the size, Side, cwidth or cdepth; Clone copies them as they stand.
CCornerPanelPart::CCornerPanelPart()
{
    placement.ClassName = "cornerpanel";
}

std::unique_ptr<CCabinetPart> CCornerPanelPart::Clone() const
{
    auto copy = CloneBase<CCornerPanelPart>();
    copy->Side = Side;
    copy->cwidth = cwidth;
    copy->cdepth = cdepth;
    copy->Corners = Corners;
    copy->cwidthExp = cwidthExp;
    copy->cdepthExp = cdepthExp;
    return copy;
}

Vec3d CCornerPanelPart::GetPivotOffset() const
{
    return FootprintCentre(*this);
}

void CCornerPanelPart::BuildOutline()
{
    const double w = placement.SizeX;
    const double d = placement.SizeY;
    const double wx = w - cwidth;
    const double dy = d - cdepth;
    // "left" cuts the corner at x = 0: with w = d = 900 and cuts of 200, the notch runs (200,
    // 900), (200, 700), (0, 700) before centring.
    if (Side == "left")
        Corners = {Vec3d{0, 0, 0}, {w, 0, 0}, {w, d, 0}, {cwidth, d, 0}, {cwidth, dy, 0}, {0, dy, 0}};
    else
        Corners = {Vec3d{0, 0, 0}, {w, 0, 0}, {w, dy, 0}, {wx, dy, 0}, {wx, d, 0}, {0, d, 0}};
    for (Vec3d& corner : Corners) {
        corner.x -= w / 2;
        corner.y -= d / 2;
    }
}

}  // namespace lib3d
