// Part records of catalogue products.
#include "designer/ProductPartRecord.h"

#include "designer/CatalogueRecords.h"
#include "designer/UpubfuntionKeys.h"

#include "platform/text/Numbers.h"
#include "protocol/Units.h"

namespace designer {

std::string ProductElementRecord(std::string_view caption, std::string_view modelFile, std::string_view product,
                                 const StringList& settings)
{
    using platform::text::FormatGeneral;
    const auto [width, length, height, mount] = ProductSizes(product, settings);
    std::string info(product);
    ReplaceAll(info, "&", ",");
    return "name1=" + std::string(caption) + "&width1=" + FormatGeneral(protocol::MmToPlanUnits(width)) + "&length1="
           + FormatGeneral(protocol::MmToPlanUnits(length)) + "&file1=" + std::string(modelFile) + "&zheight1="
           + FormatGeneral(height) + "&xpos1=0&ypos1=0&rot1=0&zpos1=" + FormatGeneral(mount)
           + "&info1=" + info;
}

}  // namespace designer
