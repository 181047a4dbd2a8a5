// A profile bar: a section outline swept along one axis of the part's box. The three kinds
// differ only by that axis: "hbar" along x, "dbar" along y, "vbar" along z.
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/scene/ShapeGeometry.h"

#include <array>
#include <string>
#include <vector>

namespace lib3d {

enum class BarAxis { X, Y, Z };

class CBarPart : public CCabinetPart {
public:
    std::string sectfile;  // section file, absolute or under the program folder; empty: inline
    int side = 0;          // 1 mirrors the section (vbar, dbar)
    int shapecount = 1;    // repeats of the section across the bar (hbar, vbar)
    int countdir;          // axis of the repeats: 1 x, 2 y, 3 z; 0 none (dbar)
    double shapewidth = 0.0;  // repeat pitch, mm; 0 or less: none
    Shape shapedata;       // the inline section outline
    double Offset = 0.0;   // mm, handed to the profile node

    [[nodiscard]] BarAxis Axis() const { return axis; }

    // An hbar turns about the middle of its depth; the others about their origin.
    [[nodiscard]] Vec3d GetPivotOffset() const override;
    [[nodiscard]] std::string GetParamString() const override;
    [[nodiscard]] std::array<double, 3> GetGrainSize() const override;
    // Hit tests against the inline outline as the last section build left it; false for a
    // bar with a section file or no outline. The probe's coordinates in the section plane count.
    [[nodiscard]] bool IsOnSectionEdge(Vec3d p) const;
    [[nodiscard]] bool IsInsideSection(Vec3d p) const;
    [[nodiscard]] std::string GetShapeText() const;
    // The section outline in the bar's mm, in the plane across its axis (an hbar's centred
    // across the depth). Rescales the inline outline in place and recomputes shapecount.
    // False, `out` untouched, when the bar has no size or no outline with width and height.
    [[nodiscard]] bool LoadSection(std::vector<Vec3d>& out);

protected:
    CBarPart(BarAxis axis, const char* className, int countAxis);
    // Clone's steps for a kind: the part's and the bar's fields.
    template <class Kind>
    [[nodiscard]] std::unique_ptr<CCabinetPart> CloneBar() const
    {
        auto copy = CloneBase<Kind>();
        copy->CopyBarFields(*this);
        return copy;
    }

private:
    void CopyBarFields(const CBarPart& other);

    BarAxis axis;
};

}  // namespace lib3d
