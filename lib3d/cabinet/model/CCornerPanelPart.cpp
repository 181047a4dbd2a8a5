// An L-shaped board.
#include "lib3d/cabinet/model/CCornerPanelPart.h"

#include "lib3d/cabinet/model/CPanelPart.h"

namespace lib3d {

// Gives an L-shaped board its class name, its copies and its pivot at the centre of its footprint.
CCornerPanelPart::CCornerPanelPart()
{
    placement.ClassName = "cornerpanel";
}

// CloneBase handles the shared part; a field added to this class must be added here too.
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

}  // namespace lib3d
