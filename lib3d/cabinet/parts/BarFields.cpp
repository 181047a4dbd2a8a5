// Section fields of the profile bars.
#include "lib3d/cabinet/parts/BarFields.h"

#include "lib3d/cabinet/parts/CBarPart.h"
#include "lib3d/records/NumberText.h"

namespace lib3d {

// Reads section fields from a part of unknown kind through a cast to the shared bar class, and
// writes outlines as text. The returned pointers refer into the part and must not outlive it.
const std::string* BarSectionFile(const CCabinetPart& part)
{
    const auto* bar = dynamic_cast<const CBarPart*>(&part);
    return bar ? &bar->sectfile : nullptr;
}

const Shape* BarShapeData(const CCabinetPart& part)
{
    const auto* bar = dynamic_cast<const CBarPart*>(&part);
    return bar ? &bar->shapedata : nullptr;
}

std::string GetShapeText(const Shape& shape)
{
    std::string text;
    // Every vertex writes its five commas even when its texts are empty, so (10, 20, 0) without
    // texts becomes "10,20,0,,,".
    for (const ShapeVertex& vertex : shape) {
        if (!text.empty())
            text += ';';
        text += NumberToText(vertex.x) + ',' + NumberToText(vertex.y) + ',' + NumberToText(vertex.r) + ',' +
                vertex.xExp + ',' + vertex.yExp + ',' + vertex.rExp;
    }
    return text;
}

}  // namespace lib3d
