// Boards cut back round columns and beams, and cut in two.
#include "lib3d/cabinet/parts/CCabinetPart.h"

#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/records/NumberText.h"

#include <initializer_list>
#include <utility>

namespace lib3d {
namespace {

// Cuts boards back where a column or beam stands and divides a board into two along x. A cut that
// leaves a rectangle changes the board's own size and position and answers null; a notch that
// leaves an L answers a new shaped board and does not touch the old one. Null also means nothing
// was cut, so a caller tells the two apart by the placement.
Shape NotchOutline(std::initializer_list<std::pair<double, double>> points)
{
    Shape shape;
    shape.reserve(points.size());
    for (const auto& [x, y] : points) {
        ShapeVertex vertex;
        vertex.x = x;
        vertex.y = y;
        shape.push_back(vertex);
    }
    return shape;
}

// A shaped board of the kind that stands where `board` stood, with `outline` as its face.
template <class Bar>
std::unique_ptr<CCabinetPart> ShapedBoard(const CCabinetPart& board, Shape outline)
{
    auto bar = std::make_unique<Bar>();
    bar->CopyGeometryFrom(board);
    bar->shapedata = std::move(outline);
    return bar;
}

}  // namespace

std::unique_ptr<CCabinetPart> CCabinetPart::NotchBoardForColumn(int mode, double a, double b)
{
    ObjectPlacement& p = placement;
    const double w = p.SizeX;
    const double d = p.SizeY;
    switch (GetThinAxis()) {
    case 1:
        // With mode 0 the x = 0 end goes, so the position moves too: SizeX 800 and a = 200 give
        // 600, starting 200 further on. Other modes shorten the far end.
        if (a < w) {
            p.SizeX = w - a;
            if (mode == 0)
                p.PositionX += a;
        }
        return nullptr;
    case 2:
        if (b < d) {
            p.SizeY = d - b;
            p.PositionY += b;
        }
        return nullptr;
    case 3:
        if (!(a < w && b < d))
            return nullptr;
        // Mode 0 drops the corner at x = 0, y = 0, mode 1 the one at x = w.
        if (mode == 0)
            return ShapedBoard<CVbarPart>(*this, NotchOutline({{a, b}, {a, 0}, {w, 0}, {w, d}, {0, d}, {0, b}}));
        if (mode == 1) {
            return ShapedBoard<CVbarPart>(*this,
                                          NotchOutline({{0, 0}, {w - a, 0}, {w - a, b}, {w, b}, {w, d}, {0, d}}));
        }
        return nullptr;
    default:
        return nullptr;
    }
}

std::unique_ptr<CCabinetPart> CCabinetPart::NotchBoardForBeam(double a, double b)
{
    ObjectPlacement& p = placement;
    const double d = p.SizeY;
    const double h = p.SizeZ;
    switch (GetThinAxis()) {
    case 1:
        if (a < h)
            p.SizeZ = h - a;
        return nullptr;
    case 2:
        if (!(a < h))
            return nullptr;
        // The face is drawn as (y, z) with the step at the top: h = 2400, a = 300, b = 200 puts it
        // at (200, 2100). A beam as deep as the board just lowers the top.
        if (b < d) {
            return ShapedBoard<CHbarPart>(*this,
                                          NotchOutline({{0, 0}, {d, 0}, {d, h}, {b, h}, {b, h - a}, {0, h - a}}));
        }
        p.SizeZ = h - a;
        return nullptr;
    case 3:
        if (b < d) {
            p.SizeY = d - b;
            p.PositionY += b;
        }
        return nullptr;
    default:
        return nullptr;
    }
}

// `at` is measured like PositionX, not from the board's edge: PositionX 100, SizeX 1000, at 500,
// gap 18 leave 400 here and 582 starting at 518.
std::unique_ptr<CCabinetPart> CCabinetPart::SplitBarAt(int axis, double at, double gap)
{
    if (axis != 1)
        return nullptr;
    const double width = placement.SizeX;
    const double kept = at - placement.PositionX;
    const double rest = width - kept - gap;
    // A cut outside the board would leave a piece of no or negative length.
    if (kept <= 0.0 || rest <= 0.0)
        return nullptr;
    // Cleared before Clone, so neither half keeps a formula for the full width.
    fsx.clear();
    std::unique_ptr<CCabinetPart> right = Clone();
    right->placement.SizeX = rest;
    right->placement.PositionX = at + gap;
    // The copied formula would describe the left half's position, so the number replaces it.
    right->fx = NumberToText(at + gap);
    placement.SizeX = width - rest - gap;
    EvaluateFormulas();
    return right;
}

}  // namespace lib3d
