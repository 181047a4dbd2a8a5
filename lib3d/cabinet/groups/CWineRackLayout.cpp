// A wine rack's lattice: square cells of crossing boards, or boards at plus and minus 45
// degrees. The boards are generated, never read, and go with their nodes before a new layout.
#include "lib3d/cabinet/groups/CWineRack.h"

#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/formula/SizeFormula.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace lib3d {
namespace {

// Fills a wine rack with the thin boards of its lattice and evaluates the formulas its boards
// carry. RebuildGrid empties the rack, lays the boards out and then adds them to the scene, while
// LayoutGrid on its own leaves the new boards without nodes. Both layouts read width and height
// from placement, not from the variables, so a changed W or H counts only once EvaluateFormulas
// has taken it over. The boards are children of the rack, and every layout starts by deleting all
// of them.
constexpr double kLatticeSqrt2 = 1.4142135623730951;
// Diagonal boards shorter than this are left out.
constexpr double kShortestLatticeBoard = 5.0;

bool LatticeHasFraction(double value)
{
    return value != std::floor(value);
}

// An empty formula leaves the value as the layout set it.
void EvaluateRackFormula(const std::string& formula, const TemplateVarList& vars, double& value)
{
    if (!formula.empty())
        (void)EvaluateFormula(formula, vars, value);
}

}  // namespace

void CWineRack::EvaluateFormulas()
{
    SizeFromVariables();
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CCabinetPart& part = *Child(i);
        // Stops rather than skips: boards behind the first realised one are not evaluated either,
        // whether or not they have a node.
        if (part.sceneNode)
            break;
        ObjectPlacement& p = part.placement;
        EvaluateRackFormula(part.fx, variables, p.PositionX);
        EvaluateRackFormula(part.fy, variables, p.PositionY);
        EvaluateRackFormula(part.fz, variables, p.PositionZ);
        EvaluateRackFormula(part.fsx, variables, p.SizeX);
        EvaluateRackFormula(part.fsy, variables, p.SizeY);
        EvaluateRackFormula(part.fsz, variables, p.SizeZ);
    }
}

void CWineRack::ClearParts()
{
    // Ends only because DeleteChild takes the child out of the list, which moves the next one to
    // place 0.
    while (ChildCount() > 0)
        DeleteChild(Child(0));
}

void CWineRack::RebuildGrid()
{
    ClearParts();
    LayoutGrid();
    (void)AddToScene();
}

void CWineRack::LayoutGrid()
{
    // Boards of an earlier layout may be realised: they go with their nodes.
    ClearParts();
    if (CeilType == 0)
        LayoutSquareGrid();
    else if (CeilType == 1)
        LayoutDiagonalGrid();
}

void CWineRack::AddLatticeBoard(double sizeX, double sizeZ, double x, double z, double rotationY)
{
    auto board = std::make_unique<CPanelPart>();
    ObjectPlacement& p = board->placement;
    p.ObjectName = "格板";
    p.SizeX = sizeX;
    // Each board runs through the full depth of the rack.
    p.SizeY = placement.SizeY;
    p.SizeZ = sizeZ;
    p.PositionX = x;
    p.PositionZ = z;
    board->RotationY = rotationY;
    AddChild(std::move(board));
}

void CWineRack::LayoutSquareGrid()
{
    const double width = placement.SizeX;
    const double height = placement.SizeZ;
    const double pitch = CeilSize + Thick;
    // A pitch of nothing would never leave the box.
    if (!(pitch > 0.0))
        return;
    int nx = static_cast<int>(std::floor(width / pitch));
    const int nz = static_cast<int>(std::floor(height / pitch));
    // Stretches the cells when the height is no whole number of pitches and the new pitch stays
    // within Thick + 110. With cells of 100, boards of 9 and height 580, nz is 5 and the pitch 580
    // / 5 = 116, so CeilSize becomes 107. Height 600 would need 120, above 119, and keeps 100. The
    // new size stays in the rack and is where the next layout starts.
    if (nz >= 1 && LatticeHasFraction(height / pitch) && height / nz <= Thick + 110.0) {
        CeilSize = height / nz - Thick;
        nx = static_cast<int>(std::floor(width / (CeilSize + Thick)));
    }
    for (int i = 0; i < nx; ++i) {
        const double x = (i + 1) * CeilSize + i * Thick;
        // Drops a board that would leave less than half a cell behind it. In a width of 600 with
        // cells of 107, the fifth board would stand at 571 and leave 29, so four are made.
        if (width - x < CeilSize / 2)
            break;
        AddLatticeBoard(Thick, height, x, 0.0, 0.0);
    }
    for (int j = 0; j < nz; ++j) {
        const double z = (j + 1) * CeilSize + j * Thick;
        if (height - z < CeilSize / 2)
            break;
        AddLatticeBoard(width, Thick, 0.0, z, 0.0);
    }
}

void CWineRack::LayoutDiagonalGrid()
{
    const double width = placement.SizeX;
    const double height = placement.SizeZ;
    // Distance along an edge between parallel 45 degree boards that lie CeilSize apart: 141.4 for
    // 100.
    double p = kLatticeSqrt2 * CeilSize;
    if (!(p > 0.0))
        return;
    const double q = height / p;
    int nx = static_cast<int>(std::floor(width / p));
    const int nz = static_cast<int>(std::floor(q));
    const double fraction = q - std::floor(q);
    // Fits whole pitches into the height, but leaves a remainder of exactly half a pitch alone.
    // For height 600, q is 4.24 and p becomes 150. Unlike in the square grid, CeilSize keeps its
    // value.
    if (nz >= 1 && fraction != 0.0 && fraction != 0.5 && height / nz <= kLatticeSqrt2 * 110.0) {
        p = height / nz;
        nx = static_cast<int>(std::floor(width / p));
    }
    const auto add = [&](double length, double x, double z, double rotation) {
        if (length >= kShortestLatticeBoard)
            AddLatticeBoard(Thick, length, x, z, rotation);
    };
    for (int i = 0; i <= nx; ++i) {
        const double x = i * p;
        // A board ends at the nearer of the far side and the top, and its length is the diagonal
        // of that square. At the last pitch this can be 0, which add leaves out.
        add(kLatticeSqrt2 * std::min(width - x, height), x, 0.0, 45.0);
    }
    for (int j = 1; j <= nz; ++j) {
        const double z = j * p;
        add(kLatticeSqrt2 * std::min(height - z, width), 0.0, z, 45.0);
    }
    for (int j = 1; j <= nx; ++j) {
        const double x = j * p;
        add(kLatticeSqrt2 * std::min(x, height), x, 0.0, -45.0);
    }
    if (width >= height && nx > 1) {
        for (int k = 1; k <= nx - 1; ++k) {
            // Carries the falling boards of the bottom edge on up the right side: the board
            // meeting the bottom line at (nx + k) * p crosses the right side at this height. With
            // width and height 600 and p 150, these are 150, 300 and 450.
            const double z = (nx + k) * p - width;
            if (z > height)
                break;
            add(kLatticeSqrt2 * (height - z), width, z, -45.0);
        }
    } else if (width < height) {
        for (int k = 0; k <= nz - 1; ++k) {
            const double z = (nx + 1 + k) * p - width;
            if (z > height)
                break;
            add(kLatticeSqrt2 * std::min(height - z, width), width, z, -45.0);
        }
    }
}

}  // namespace lib3d
