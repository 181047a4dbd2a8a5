// A wine rack ("酒格架"): a group whose lattice of thin boards is generated from its size and
// its lattice settings, never read from its template.
#pragma once

#include "lib3d/cabinet/parts/CGuiGroup.h"

#include <cstdint>

namespace lib3d {

class CWineRack : public CGuiGroup {
public:
    CWineRack();

    std::int32_t CeilType = 0;  // 0 square grid, 1 diagonal lattice, other values no boards
    double CeilSize = 100.0;    // clear size of one cell, mm
    double Thick = 9.0;         // board thickness, mm

    // Sizes from the W, H and D variables; then the formulas of the boards up to the first
    // one that has a scene node (realised boards keep what they were given).
    void EvaluateFormulas() override;
    [[nodiscard]] std::unique_ptr<CGuiGroup> CloneGroup() const override;
    // Deletes every board with its scene node.
    virtual void ClearParts();
    // ClearParts, LayoutGrid, then the rack realised with its new boards.
    virtual void RebuildGrid();

    // Replaces the boards by a new lattice for the rack's size and settings, without nodes.
    // A square grid may stretch its cells (CeilSize) so that whole rows fill the height. No
    // boards for another CeilType or a cell pitch that is not positive.
    void LayoutGrid();

private:
    void LayoutSquareGrid();
    void LayoutDiagonalGrid();
    void AddLatticeBoard(double sizeX, double sizeZ, double x, double z, double rotationY);
};

}  // namespace lib3d
