// Part records of catalogue products.
#include "designer/ProductPartRecord.h"

#include "designer/UpubfuntionKeys.h"

#include "platform/text/Numbers.h"

#include <array>

namespace designer {

ProductSizes SizesOfProduct(std::string_view product, const StringList& settings)
{
    ProductSizes sizes;
    const StringList typeLine = SplitText(GetListKeyValue(GetKeyValue("PSTypeName", product), settings), "*");
    if (typeLine.size() > 3)
        (void)platform::text::TryParseDouble(typeLine[3], sizes.mount);
    const std::array<double*, 4> values{&sizes.width, &sizes.length, &sizes.height, &sizes.mount};
    const StringList specs = SplitText(GetKeyValue("PartsSpecs", product), "*");
    for (std::size_t i = 0; i < values.size() && i < specs.size(); ++i)
        (void)platform::text::TryParseDouble(specs[i], *values[i]);
    return sizes;
}

std::string ProductElementRecord(std::string_view caption, std::string_view modelFile, std::string_view product,
                                 const StringList& settings)
{
    using platform::text::FormatGeneral;
    const ProductSizes sizes = SizesOfProduct(product, settings);
    std::string info(product);
    ReplaceAll(info, "&", ",");
    return "name1=" + std::string(caption) + "&width1=" + FormatGeneral(sizes.width * 0.05) + "&length1="
           + FormatGeneral(sizes.length * 0.05) + "&file1=" + std::string(modelFile) + "&zheight1="
           + FormatGeneral(sizes.height) + "&xpos1=0&ypos1=0&rot1=0&zpos1=" + FormatGeneral(sizes.mount)
           + "&info1=" + info;
}

}  // namespace designer
