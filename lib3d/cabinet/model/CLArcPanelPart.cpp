// An L-shaped board with rounded step corners.
#include "lib3d/cabinet/model/CLArcPanelPart.h"

#include "lib3d/cabinet/model/CPanelPart.h"

namespace lib3d {

// Gives an L-shaped board with rounded steps its class name, its copies and its pivot at the
// centre of its footprint.
CLArcPanelPart::CLArcPanelPart()
{
    placement.ClassName = "larcpanel";
}

// Sizes and radii travel with their Exp members, and the Outline as it stands; a field left out
// here would fall back to its default in copies.
std::unique_ptr<CCabinetPart> CLArcPanelPart::Clone() const
{
    auto copy = CloneBase<CLArcPanelPart>();
    copy->Side = Side;
    copy->lx = lx;
    copy->ly = ly;
    copy->r1 = r1;
    copy->r2 = r2;
    copy->r3 = r3;
    copy->lxExp = lxExp;
    copy->lyExp = lyExp;
    copy->r1Exp = r1Exp;
    copy->r2Exp = r2Exp;
    copy->r3Exp = r3Exp;
    copy->SegmentCount = SegmentCount;
    copy->Outline = Outline;
    return copy;
}

Vec3d CLArcPanelPart::GetPivotOffset() const
{
    return FootprintCentre(*this);
}

}  // namespace lib3d
