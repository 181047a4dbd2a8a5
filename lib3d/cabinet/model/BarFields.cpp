// Section fields of the profile bars.
#include "lib3d/cabinet/model/BarFields.h"

#include "lib3d/cabinet/model/CDbarPart.h"
#include "lib3d/cabinet/model/CHbarPart.h"
#include "lib3d/cabinet/model/CVbarPart.h"
#include "lib3d/records/NumberText.h"

namespace lib3d {
namespace {

// Reads the section file and outline of a bar whose kind is known only at run time, and writes an
// outline as text. The kinds share no base that holds these fields, so each is tried by cast with
// its own member pointer. The result points into the part and lives no longer than it.
template <class Field>
const Field* FindBarField(const CCabinetPart& part, Field CVbarPart::*vbar, Field CHbarPart::*hbar,
                          Field CDbarPart::*dbar)
{
    if (const auto* bar = dynamic_cast<const CVbarPart*>(&part))
        return &(bar->*vbar);
    if (const auto* bar = dynamic_cast<const CHbarPart*>(&part))
        return &(bar->*hbar);
    if (const auto* bar = dynamic_cast<const CDbarPart*>(&part))
        return &(bar->*dbar);
    return nullptr;
}

}  // namespace

const std::string* BarSectionFile(const CCabinetPart& part)
{
    return FindBarField(part, &CVbarPart::sectfile, &CHbarPart::sectfile, &CDbarPart::sectfile);
}

const Shape* BarShapeData(const CCabinetPart& part)
{
    return FindBarField(part, &CVbarPart::shapedata, &CHbarPart::shapedata, &CDbarPart::shapedata);
}

std::string GetShapeText(const Shape& shape)
{
    std::string text;
    for (const ShapeVertex& vertex : shape) {
        // Every vertex writes its five commas even when its expressions are empty, so the text is
        // empty only before the first one.
        if (!text.empty())
            text += ';';
        text += NumberToText(vertex.x) + ',' + NumberToText(vertex.y) + ',' + NumberToText(vertex.r) + ',' +
                vertex.xExp + ',' + vertex.yExp + ',' + vertex.rExp;
    }
    return text;
}

}  // namespace lib3d
