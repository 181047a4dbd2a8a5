// A trim line ("loft"): a section swept along a path that a composition gives it.
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"

#include <vector>

namespace lib3d {

// The section is scaled to size y (width) and size z (height).
class CLoftPart : public CCabinetPart {
public:
    CLoftPart();

    std::string sectfile;
    int PosType = 0;    // 0 crown line at the top, 1 skirting at the bottom, -1 edge trim
    int PathType = 0;   // which sides of the outline the path covers; 3 closed
    int Side = -1;      // the side of the path the section lies on
    double sectwidth = 0.0;   // size y at the last sweep build
    double sectheight = 0.0;  // size z at the last sweep build
    int CareZhu = 1;    // not 0: the path follows column caps
    std::vector<Vec3d> PathPoints;  // the path at its last computation, mm
    std::string PathSectFile;       // sectfile at that computation

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    // The width carries the path length.
    [[nodiscard]] std::string GetParamString() const override;
    [[nodiscard]] Vec3d GetPivotOffset() const override;  // (0, 0, size z)
    // The length of the remembered path, closed back to its start for PathType 3; 0 below two
    // points.
    [[nodiscard]] double GetPathLength() const;
};

}  // namespace lib3d
