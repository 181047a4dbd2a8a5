// A board with one half-round end of radius half its depth ("carcpanel").
#include "lib3d/cabinet/parts/CCArcPanelPart.h"

#include "lib3d/cabinet/parts/BarSection.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/PanelOutline.h"

#include <cmath>

namespace lib3d {

// Builds the plan outline of a board whose right end is a half circle across the full depth, then
// centres it on the footprint. The result depends on the size at the time of the BuildOutline
// call, and Clone carries it over as it stands.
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

void CCArcPanelPart::BuildOutline()
{
    const double w = placement.SizeX;
    const double d = placement.SizeY;
    const double r = d / 2;
    Outline.clear();
    // When w equals r the arc itself starts and ends at x = 0, so corner points would repeat its
    // ends.
    if (w > r)
        Outline.push_back({0, 0, 0});
    for (int i = 0; i <= 32; ++i) {
        const double angle = i * kArcStep;
        Outline.push_back({std::sin(angle) * r + (w - r), r - r * std::cos(angle), 0});
    }
    if (w > r)
        Outline.push_back({0, d, 0});
    MirrorLeftSide(Side, w, Outline);
    ShiftOutline(Outline, -w / 2, -d / 2);
    // For 1300 by 400 the limit is 800, so each 1100 straight edge becomes two of 550.
    if (w / d > 3)
        SplitLongEdges(Outline, 2 * d);
}

}  // namespace lib3d
