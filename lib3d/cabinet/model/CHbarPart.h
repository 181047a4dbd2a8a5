// A profile bar along x ("hbar"): its length is the width, its section in the y-z plane.
#pragma once

#include "lib3d/cabinet/model/CCabinetPart.h"
#include "lib3d/scene/ShapeGeometry.h"

#include <array>
#include <string>
#include <vector>

namespace lib3d {

class CHbarPart : public CCabinetPart {
public:
    CHbarPart();

    std::string sectfile;  // section file, absolute or under the program folder; empty: inline
    int shapecount = 1;    // repeats of the section across the bar
    int countdir = 3;      // axis of the repeats: 1 x, 2 y, 3 z
    double shapewidth = 0.0;  // repeat pitch, mm; 0 or less: none
    Shape shapedata;       // the inline section outline
    double Offset = 0.0;   // mm, handed to the profile node

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    [[nodiscard]] Vec3d GetPivotOffset() const override;  // (0, size y / 2, 0)
    [[nodiscard]] std::string GetParamString() const override;
    [[nodiscard]] std::array<double, 3> GetGrainSize() const override;
    // Hit tests against the inline outline as the last section build left it; false for a
    // bar with a section file or no outline. The probe's coordinates in the section plane count.
    [[nodiscard]] bool IsOnSectionEdge(Vec3d p) const;
    [[nodiscard]] bool IsInsideSection(Vec3d p) const;
    [[nodiscard]] std::string GetShapeText() const;
    // The section outline in the bar's mm, points (0, u, v), u centred across the depth.
    // Rescales the inline outline in place and recomputes shapecount. False, `out` untouched,
    // when the bar has no size or no outline with width and height.
    [[nodiscard]] bool LoadSection(std::vector<Vec3d>& out);
};

}  // namespace lib3d
