// A board with one half-round end of radius half its depth ("carcpanel").
#include "lib3d/cabinet/model/CCArcPanelPart.h"

#include "lib3d/cabinet/model/CPanelPart.h"

namespace lib3d {

CCArcPanelPart::CCArcPanelPart()
{
    placement.ClassName = "carcpanel";
}

std::unique_ptr<CCabinetPart> CCArcPanelPart::Clone() const
{
    auto copy = CloneBase<CCArcPanelPart>();
    copy->Side = Side;
    copy->Outline = Outline;
    return copy;
}

Vec3d CCArcPanelPart::GetPivotOffset() const
{
    return FootprintCentre(*this);
}

}  // namespace lib3d
