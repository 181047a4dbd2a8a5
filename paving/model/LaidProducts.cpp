// The laid products and their areas.
#include "paving/model/LaidProducts.h"

#include "paving/model/Shape.h"
#include "paving/model/TMyCanvas.h"

#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"

namespace paving {

// Walks the canvas's objects once and gives each shape with a product record its own entry, so a
// product laid by two shapes appears twice.
std::string LaidProductsText(const TMyCanvas& canvas)
{
    const double mmPerPixel = canvas.MmPerPixel;
    std::string text;
    for (const auto& object : canvas.Objects) {
        const auto* shape = dynamic_cast<const Shape*>(object.get());
        if (!shape || object->ProductRecord.empty() || object->TypeName == "text")
            continue;
        // The side of one pixel in millimetres, squared below for the area: at 2 mm, 250000 pixels
        // are 1000000 square millimetres, written as 1.
        const double mm = protocol::PixelsToMm(1.0, mmPerPixel);
        const std::string entry =
            object->ProductRecord + "&area=" + platform::text::FormatG(shape->CoveredArea() * mm * mm * 1e-6);
        // The list is ","-joined and the message's records "!"-joined.
        text += (text.empty() ? "" : ",") + protocol::NestRecord(entry, ",!");
    }
    return text;
}

}  // namespace paving
