// A profile bar along y ("dbar"): its length is the depth, its section in the x-z plane.
#pragma once

#include "lib3d/cabinet/model/CCabinetPart.h"
#include "lib3d/scene/ShapeGeometry.h"

#include <array>
#include <string>
#include <vector>

namespace lib3d {

class CDbarPart : public CCabinetPart {
public:
    CDbarPart();

    std::string sectfile;  // section file, absolute or under the program folder; empty: inline
    int side = 0;          // 1 mirrors the section
    Shape shapedata;       // the inline section outline
    double Offset = 0.0;   // mm, handed to the profile node

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    [[nodiscard]] std::string GetParamString() const override;
    [[nodiscard]] std::array<double, 3> GetGrainSize() const override;
    // Hit tests against the inline outline as the last section build left it; false for a
    // bar with a section file or no outline. The probe's coordinates in the section plane count.
    [[nodiscard]] bool IsOnSectionEdge(Vec3d p) const;
    [[nodiscard]] bool IsInsideSection(Vec3d p) const;
    [[nodiscard]] std::string GetShapeText() const;
    // The section outline in the bar's mm, points (u, 0, v) across x and z. Rescales the
    // inline outline in place. False, `out` untouched, when the bar has no size or no outline
    // with width and height.
    [[nodiscard]] bool LoadSection(std::vector<Vec3d>& out);
};

}  // namespace lib3d
