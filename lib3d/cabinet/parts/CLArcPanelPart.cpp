// An L-shaped board with rounded step corners.
#include "lib3d/cabinet/parts/CLArcPanelPart.h"

#include "lib3d/cabinet/parts/PanelOutline.h"

#include <cmath>

namespace lib3d {

// Builds the outline of an L-shaped board from its placement size, the step at lx, ly and three
// corner radii. BuildOutline replaces Outline from the current fields, so it must run again after
// they change. Clone copies the inputs and the finished outline alike.
CLArcPanelPart::CLArcPanelPart()
{
    placement.ClassName = "larcpanel";
}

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

void CLArcPanelPart::BuildOutline()
{
    const double w = placement.SizeX;
    const double d = placement.SizeY;
    const int n = SegmentCount;
    // SegmentCount must be above zero; each rounded corner gets n + 1 points.
    const double step = kQuarterArc / n;
    Outline.clear();
    Outline.push_back({0, 0, 0});
    Outline.push_back({w, 0, 0});
    if (r2 != 0) {
        for (int i = 0; i <= n; ++i)
            Outline.push_back({w - r2 + r2 * std::cos(i * step), ly - r2 + r2 * std::sin(i * step), 0});
    } else {
        Outline.push_back({w, ly, 0});
    }
    // The inner corner curves the other way, about a centre at (lx + r1, ly + r1): lx 300, ly 400
    // and r1 50 run from (350, 400) to (300, 450).
    if (r1 != 0) {
        for (int i = 0; i <= n; ++i)
            Outline.push_back({lx + r1 - r1 * std::sin(i * step), ly + r1 - r1 * std::cos(i * step), 0});
    } else {
        Outline.push_back({lx, ly, 0});
    }
    if (r3 != 0) {
        for (int i = 0; i <= n; ++i)
            Outline.push_back({lx - r3 + r3 * std::cos(i * step), d - r3 + r3 * std::sin(i * step), 0});
    } else {
        Outline.push_back({lx, d, 0});
    }
    Outline.push_back({0, d, 0});
    MirrorLeftSide(Side, w, Outline);
}

}  // namespace lib3d
