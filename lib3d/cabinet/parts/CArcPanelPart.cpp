// A board with one quarter-round end ("arcpanel"); a quarter ellipse when not wider than deep.
#include "lib3d/cabinet/parts/CArcPanelPart.h"

#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/PanelOutline.h"

#include <cmath>

namespace lib3d {

// Builds the plan outline of a board whose right end is a quarter curve and moves it so the
// footprint's middle is the origin. BuildOutline reads the current size, so it must run again
// after a resize; Clone copies the finished outline instead of rebuilding it.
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

void CArcPanelPart::BuildOutline()
{
    const double w = placement.SizeX;
    const double d = placement.SizeY;
    Outline.clear();
    Outline.push_back({0, 0, 0});
    for (int i = 0; i <= 16; ++i) {
        const double angle = i * kArcStep;
        // For 600 by 300 the arc's centre is x = 300 and its first point (600, 0).
        if (w > d)
            Outline.push_back({std::cos(angle) * d + (w - d), std::sin(angle) * d, 0});
        else
            Outline.push_back({std::cos(angle) * w, std::sin(angle) * d, 0});
    }
    // The arc stops at x = w - d, so the back corner is still missing; otherwise it already ends
    // at x = 0.
    if (w > d)
        Outline.push_back({0, d, 0});
    MirrorLeftSide(Side, w, Outline);
    ShiftOutline(Outline, -w / 2, -d / 2);
}

}  // namespace lib3d
