// The laid products and their areas.
#include "paving/model/LaidProducts.h"

#include "paving/model/Shape.h"
#include "paving/model/TMyCanvas.h"

#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <string_view>

namespace paving {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string LaidProductsText(const TMyCanvas& canvas)
{
    const double mmPerPixel = canvas.MmPerPixel;
    std::string text;
    for (const auto& object : canvas.Objects) {
        const auto* shape = dynamic_cast<const Shape*>(object.get());
        if (!shape || object->ProductRecord.empty() || object->TypeName == "text")
            continue;
        const double mm = protocol::PixelsToMm(1.0, mmPerPixel);
        std::string entry = object->ProductRecord + "&area=" + platform::text::FormatG(shape->CoveredArea() * mm * mm * 1e-6);
        ReplaceAll(entry, ",", "，");
        ReplaceAll(entry, "!", "！");
        ReplaceAll(entry, "&", "$");
        text += (text.empty() ? "" : ",") + entry;
    }
    return text;
}

}  // namespace paving
