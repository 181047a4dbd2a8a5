// A frame board's grid: frame bars with centre panels between them, each child placed both by
// number and by a formula, so that resizing the group keeps the grid without a new layout.
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"

#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/records/NumberText.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace lib3d {
namespace {

// Columns or rows of the grid. A cell size that is not positive (a template's CW or CH of 0)
// or a board without size gives one cell rather than an endless or undefined count.
int FrameCellCount(double size, double cell)
{
    if (!(cell > 0.0) || !(size > 0.0))
        return 1;
    return std::max(1, static_cast<int>(std::ceil(size / cell)));
}

// Rows: a board between one and a half and two cells high gets three, not two.
int FrameRowCount(double height, double cell)
{
    const int rows = FrameCellCount(height, cell);
    const double ratio = cell > 0.0 ? height / cell : 0.0;
    return ratio > 1.5 && ratio <= 2.0 ? 3 : rows;
}

struct FrameBox {
    double x, z, sizeX, sizeZ;
    std::string fx, fz, fsx, fsz;
};

void PlaceFramePart(CCabinetPart& part, const FrameBox& box, double depth)
{
    ObjectPlacement& p = part.placement;
    p.PositionX = box.x;
    p.PositionY = 0.0;
    p.PositionZ = box.z;
    p.SizeX = box.sizeX;
    p.SizeY = depth;
    p.SizeZ = box.sizeZ;
    part.fx = box.fx;
    part.fz = box.fz;
    part.fsx = box.fsx;
    part.fsy = "D";
    part.fsz = box.fsz;
}

}  // namespace

bool CFrameBoardGroup::LayoutFrame()
{
    std::string vertical = GetSectionPath(FrameSectY);
    FrameSectY = vertical;
    if (vertical.empty())
        return false;
    std::string horizontal = GetSectionPath(FrameSectX);
    FrameSectX = horizontal;
    if (horizontal.empty())
        return false;

    // The template's parts go with their nodes; the variables stay for the formulas.
    while (ChildCount() > 0)
        DeleteChild(Child(ChildCount() - 1));

    const double width = placement.SizeX;
    const double depth = placement.SizeY;
    const double height = placement.SizeZ;
    const int nx = FrameCellCount(width, CellWidth);
    const int nz = FrameRowCount(height, CellHeight);
    const double cw = (width - (nx + 1) * VW) / nx;
    const double ch = (height - (nz + 1) * MH) / nz;
    const std::string fw = "(W-VW*" + IntToText(nx + 1) + ")/" + IntToText(nx);
    const std::string fh = "(H-MH*" + IntToText(nz + 1) + ")/" + IntToText(nz);
    const auto columnX = [&](int i) { return (cw + VW) * i; };
    const auto rowZ = [&](int k) { return (ch + MH) * k; };
    const auto columnFx = [&](int i) { return "(VW+" + fw + ")*" + IntToText(i); };
    const auto rowFz = [&](int k) { return "(MH+" + fh + ")*" + IntToText(k); };

    const auto addVertical = [&](const FrameBox& box) {
        auto bar = std::make_unique<CVbarPart>();
        bar->placement.ObjectName = "竖框";
        bar->sectfile = FrameSectY;
        PlaceFramePart(*bar, box, depth);
        AddChild(std::move(bar));
    };
    const auto addHorizontal = [&](const FrameBox& box) {
        auto bar = std::make_unique<CHbarPart>();
        bar->placement.ObjectName = "横框";
        bar->sectfile = FrameSectX;
        PlaceFramePart(*bar, box, depth);
        AddChild(std::move(bar));
    };

    if (HorizontalThrough == 0) {
        for (int i = 0; i <= nx; ++i)
            addVertical({columnX(i), 0.0, VW, height, i == 0 ? "" : columnFx(i), "", "VW", "H"});
        for (int j = 0; j < nx; ++j) {
            for (int k = 0; k <= nz; ++k)
                addHorizontal({columnX(j) + VW, rowZ(k), cw, MH, "VW+" + columnFx(j), rowFz(k), fw, "MH"});
        }
    } else {
        for (int i = 0; i <= nz; ++i)
            addHorizontal({0.0, rowZ(i), width, MH, "", i == 0 ? "" : rowFz(i), "W", "MH"});
        for (int i = 0; i <= nx; ++i) {
            for (int k = 0; k < nz; ++k)
                addVertical({columnX(i), rowZ(k) + MH, VW, ch, columnFx(i), "MH+" + rowFz(k), "VW", fh});
        }
    }

    for (int j = 0; j < nx; ++j) {
        for (int k = 0; k < nz; ++k) {
            auto panel = std::make_unique<CPanelPart>();
            panel->placement.ObjectName = "芯板";
            PlaceFramePart(*panel, {columnX(j) + VW, rowZ(k) + MH, cw, ch, "VW+" + columnFx(j), "MH+" + rowFz(k), fw, fh},
                           depth);
            if (HorizontalThrough == 1)
                panel->material.rotate = 90.0;
            AddChild(std::move(panel));
        }
    }
    return true;
}

}  // namespace lib3d
