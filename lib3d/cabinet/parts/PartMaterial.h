// The material record every cabinet part embeds, named as the template's Material element.
#pragma once

#include <string>

namespace lib3d {

// Lengths in mm, `rotate` in degrees (90 turns the board's grain). Copied by value.
struct PartMaterial {
    std::string name;
    std::string imagefile;
    double width = 600.0;   // texture tile
    double height = 600.0;
    double reflect = 0.0;
    double shininess = 10.0;
    double bumpy = 0.0;
    double touming = 0.0;   // transparency
    double rotate = 0.0;
    std::string matid;
    std::string sortname;   // category; "中花", "皮纹", "百叶" keep a part's own material
    std::string color;
    std::string matdata;

    friend bool operator==(const PartMaterial&, const PartMaterial&) = default;
};

}  // namespace lib3d
