// A frame ("loftframe"): a section of width `sw` swept along a path in the part's front plane.
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/scene/ShapeGeometry.h"

#include <string>
#include <vector>

namespace lib3d {

// What the frame was at its last sweep build, to tell whether it must be built again.
struct LoftFrameBuildState {
    bool ClosePath = true;
    double SizeX = 0.0;
    double SizeY = 0.0;
    double SizeZ = 0.0;
    double sw = 0.0;
    std::string sectfile;
    Shape pathdata;

    friend bool operator==(const LoftFrameBuildState&, const LoftFrameBuildState&) = default;
};

class CLoftFramePart : public CCabinetPart {
public:
    CLoftFramePart();

    std::string sectfile;
    double sw = 50.0;      // section width, mm; the group sets it from "VW" when the frame fills it
    Shape pathdata;        // scaled to the part's width and height; empty: the front rectangle
    bool ClosePath = true;
    LoftFrameBuildState buildState;

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    [[nodiscard]] Vec3d GetPivotOffset() const override;  // the footprint centre
    [[nodiscard]] std::string GetParamString() const override;
    [[nodiscard]] std::string GetPathText() const;  // pathdata as a shape text

    // The path in the part's mm: across the width centred on 0, up the height from 0, z 0.
    // An empty pathdata first gets the front rectangle; the stored outline is rescaled to the
    // part's width and height in place. False, `out` empty, when it has no width or height.
    [[nodiscard]] bool BuildPath(std::vector<Vec3d>& out);
    // Remembers what the sweep was built from.
    void SaveBuildState();
    // Whether the part differs from what the last sweep was built from (points by x, y and
    // corner value; their formulas do not count).
    [[nodiscard]] bool BuildStateChanged() const;
};

}  // namespace lib3d
