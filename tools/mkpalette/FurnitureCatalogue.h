// The bundled furniture catalogue: every piece of the object palette with its category, its
// product record's values, its real size and the shape that models it.
#pragma once

#include "FurnitureShapes.h"

#include <string>
#include <vector>

namespace mkpalette {

struct FurniturePiece {
    std::string category;  // the palette's category folder, also the record's main category
    std::string type;      // the record's sub-category (PSTypeName)
    std::string name;      // the palette caption and PartsName
    std::string code;      // PartsNumber: names the model and picture files
    int price = 0;         // yuan
    Shape shape{};
    ShapeSize size;        // mm
    int mount = 0;         // mounting height in mm (wall units, pendant lamps)
    Colour main;
    Colour trim;
    int count = 0;
};

[[nodiscard]] std::vector<FurniturePiece> FurnitureCatalogue();

}  // namespace mkpalette
