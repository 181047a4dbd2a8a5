// Reading a product's info text into a material.
#include "lib3d/cabinet/production/PartsInfoText.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/ProductKeys.h"

#include <cmath>
#include <string>

namespace lib3d {
namespace {

// The empty check keeps a default such as shininess 10, which a parsed empty text would overwrite
// with 0. A written "0" does replace it.
void ReadPartsInfoNumber(std::string_view key, std::string_view infoText, double& target)
{
    const std::string value = GetRecordValue(key, infoText);
    if (!value.empty())
        target = platform::text::ParseDouble(value);
}

// "w", "w*h" or "w*h*d": the width, and the height unless nothing follows the first "*".
void ReadPartsInfoSizes(const std::string& sizes, PartMaterial& material)
{
    // "800*600*18" has its stars at 3 and 7, so the height is the 3 characters from 4 on, 600, and
    // the 18 is ignored. Without a star, substr takes the whole text as the width.
    const std::size_t first = sizes.find('*');
    material.width = platform::text::ParseDouble(sizes.substr(0, first));
    // "800*" ends at its star and leaves the height at its default instead of 0.
    if (first == std::string::npos || first + 1 == sizes.size())
        return;
    const std::size_t second = sizes.find('*', first + 1);
    const std::size_t length = second == std::string::npos ? std::string::npos : second - first - 1;
    material.height = platform::text::ParseDouble(sizes.substr(first + 1, length));
}

// Cut towards zero on the whole double, not an int: colours above 2^31 stay exact.
std::string PartsInfoColourText(const std::string& value)
{
    const double number = platform::text::ParseDouble(value);
    // An infinity or NaN has no whole part to print, so it becomes colour 0.
    if (!std::isfinite(number))
        return "0";
    return FormatFixed(std::trunc(number) + 0.0, 0);  // + 0.0: -0 prints as "0"
}

}  // namespace

PartMaterial ReadPartsInfoText(std::string_view imageFile, std::string_view infoText)
{
    PartMaterial material;
    material.imagefile = std::string(imageFile);
    material.matid = GetRecordValue(protocol::keys::PartsId, infoText);
    material.name = GetRecordValue(protocol::keys::PartsName, infoText);
    // Read without an empty check, unlike the numbers below: missing sizes set the width to 0.
    ReadPartsInfoSizes(GetRecordValue(protocol::keys::PartsSpecs, infoText), material);
    ReadPartsInfoNumber("FanSheXiShu", infoText, material.reflect);
    ReadPartsInfoNumber("PingHuaDu", infoText, material.shininess);
    ReadPartsInfoNumber("AoTuDu", infoText, material.bumpy);
    ReadPartsInfoNumber("TouMingDu", infoText, material.touming);
    const std::string colour = GetRecordValue("PartsColor", infoText);
    // Guarded here because PartsInfoColourText would turn an empty text into "0", while a missing
    // colour has to stay empty.
    if (!colour.empty())
        material.color = PartsInfoColourText(colour);
    material.sortname = GetRecordValue(protocol::keys::PartsTypeName, infoText);
    return material;
}

}  // namespace lib3d
