// A plain board.
#include "lib3d/cabinet/parts/CPanelPart.h"

namespace lib3d {

// Makes, copies and gives the reference point of a plain board, through a footprint helper that
// frames and fitted models share.
CPanelPart::CPanelPart()
{
    placement.ClassName = "panel";
}

std::unique_ptr<CCabinetPart> CPanelPart::Clone() const
{
    auto copy = CloneBase<CPanelPart>();
    copy->PanelText = PanelText;
    return copy;
}

Vec3d CPanelPart::GetPivotOffset() const
{
    return FootprintCentre(*this);
}

Vec3d FootprintCentre(const CCabinetPart& part)
{
    // z stays 0, so the point lies at the base whatever the part's height.
    return {part.placement.SizeX / 2, part.placement.SizeY / 2, 0.0};
}

}  // namespace lib3d
