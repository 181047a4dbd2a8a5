// A profile bar along x ("hbar"): its length is the width, its section in the y-z plane.
#pragma once

#include "lib3d/cabinet/model/CCabinetPart.h"
#include "lib3d/scene/ShapeGeometry.h"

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
};

}  // namespace lib3d
