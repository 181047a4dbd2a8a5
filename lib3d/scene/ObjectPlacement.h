// The placement record that cabinet parts and the objects of the house and scene exchange files
// share: identity, kind, size and position of one object.
#pragma once

#include <string>

namespace lib3d {

// Lengths in mm, the rotation in degrees; copied by value.
struct ObjectPlacement {
    std::string Id;          // the object's id in exchange files and bills of materials
    std::string ObjectName;  // several rules read words in it ("背板", "拉手")
    std::string ClassName;   // "panel", "model", ..., "guigroup"
    std::string SpareText;   // a description text (a group's template `desc`)
    double SizeX = 0.0;      // every creator sets the width and depth
    double SizeY = 0.0;
    double SizeZ = 2800.0;
    double SpareValue = 0.0;  // kept and copied, read by nobody here
    double RotationZ = 0.0;   // about the vertical axis
    double PositionX = 0.0;
    double PositionY = 0.0;
    double PositionZ = 0.0;

    // Copies every field of `other` in place.
    void Assign(const ObjectPlacement& other) { *this = other; }

    friend bool operator==(const ObjectPlacement&, const ObjectPlacement&) = default;
};

}  // namespace lib3d
