// A board with one quarter-round end ("arcpanel"); a quarter ellipse when not wider than deep.
#include "lib3d/cabinet/model/CArcPanelPart.h"

#include "lib3d/cabinet/model/CPanelPart.h"

namespace lib3d {

CArcPanelPart::CArcPanelPart()
{
    placement.ClassName = "arcpanel";
}

std::unique_ptr<CCabinetPart> CArcPanelPart::Clone() const
{
    auto copy = CloneBase<CArcPanelPart>();
    copy->Side = Side;
    copy->Outline = Outline;
    return copy;
}

Vec3d CArcPanelPart::GetPivotOffset() const
{
    return FootprintCentre(*this);
}

}  // namespace lib3d
