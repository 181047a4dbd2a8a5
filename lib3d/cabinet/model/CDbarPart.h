// A profile bar along y ("dbar"): its length is the depth, its section in the x-z plane.
#pragma once

#include "lib3d/cabinet/model/CCabinetPart.h"
#include "lib3d/scene/ShapeGeometry.h"

namespace lib3d {

class CDbarPart : public CCabinetPart {
public:
    CDbarPart();

    std::string sectfile;  // section file, absolute or under the program folder; empty: inline
    int side = 0;          // 1 mirrors the section
    Shape shapedata;       // the inline section outline
    double Offset = 0.0;   // mm, handed to the profile node

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
};

}  // namespace lib3d
