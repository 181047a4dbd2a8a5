// Product texts and part records of catalogue products.
#include "designer/CatalogueRecords.h"

#include "designer/Upubfuntion.h"
#include "designer/online/WebService.h"

#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "protocol/NestedRecord.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace designer {

namespace {

// The length test comes first because std::equal reads as many characters of `text` as `prefix`
// has. The casts to unsigned char matter too: std::tolower is undefined for negative values, which
// the bytes of Chinese text are where char is signed.
bool StartsWithScheme(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
           && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
                  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
              });
}

// Widening a float to double is exact, so the text shows the float's own rounding instead of the
// shorter decimal it came from.
std::string SingleText(float value)
{
    return platform::text::FormatGeneral(static_cast<double>(value));
}

std::string MillimetreText(double value)
{
    return platform::text::FormatGeneral(value);
}

// "name1=..&width1=..&length1=..&zheight1=..&zpos1=.." with the sizes in plan units.
std::string SizedRecord(std::string_view name, const std::array<double, 4>& sizes)
{
    // Only width and length are scaled to plan units; height and mounting height stay in mm. Sizes
    // of 1000, 600, 720 and 800 give width1=50, length1=30, zheight1=720 and zpos1=800.
    return "name1=" + std::string(name) + "&width1=" + MillimetreText(protocol::MmToPlanUnits(sizes[0]))
           + "&length1=" + MillimetreText(protocol::MmToPlanUnits(sizes[1]))
           + "&zheight1=" + MillimetreText(sizes[2]) + "&zpos1=" + MillimetreText(sizes[3]);
}

// "&IconNumber=n" (when the product has one) and "&info1=" with the product's pair removed.
std::string IconAndInfo(std::string_view product)
{
    std::string text(product);
    std::string tail;
    // The value is read before the cut because the exact pair to remove is built from it. Without
    // a value the product text is packed unchanged and no pair is added.
    if (const std::string icon = GetKeyValue("IconNumber", text); !icon.empty()) {
        tail = "&IconNumber=" + icon;
        text = platform::text::ReplaceAll(std::move(text), "&IconNumber=" + icon, "");
    }
    // The product is itself a record of "&" pairs, so it is packed before it becomes the value of
    // a single pair.
    return tail + "&info1=" + protocol::PackProductRecord(text);
}

}  // namespace

std::optional<DroppedLink> ReadDroppedLink(std::string_view link)
{
    if (!StartsWithScheme(link, "http://") && !StartsWithScheme(link, "https://"))
        return std::nullopt;
    std::string query = GetUrlFileName(link);
    // A segment such as "show?pid=7&x=1" is cut to "pid=7&x=1", so that the first key is not read
    // with the page name in front of it.
    if (const std::size_t mark = query.find('?'); mark != std::string::npos)
        query.erase(0, mark + 1);
    std::string id = GetKeyValue(protocol::keys::PartsId, query);
    // An empty `PartsID` counts the same as a missing one, and a link with neither id is no
    // product link.
    if (id.empty())
        id = GetKeyValue("pid", query);
    if (id.empty())
        return std::nullopt;
    return DroppedLink{std::move(query), std::move(id)};
}

std::string BuildProductText(std::string_view partsId, const online::PInfo& info)
{
    const std::string subType = platform::text::FormatInt(info.SubType);
    std::string text = "PartsID=" + std::string(partsId) + "&PartsNumber=" + info.PartsNumber + "&PartsName=" + info.PartsName
                       + "&PartsSpecs=" + info.PartsSpecs + "&PartsPrice=" + SingleText(info.PartsPrice)
                       + "&SalesName=" + info.SalesName + "&PMTypeName=" + info.PMTypeName
                       + "&PSTypeName=" + info.PSTypeName + "&SubType=" + subType + "&PicPath=" + info.ImgPath;
    // The picture stands in for a missing `UrlPath` with SubType 2 only; other products then get
    // no `UrlPath` pair at all.
    if (!info.UrlPath.empty())
        text += "&UrlPath=" + info.UrlPath;
    else if (!info.ImgPath.empty() && info.SubType == 2)
        text += "&UrlPath=" + info.ImgPath;
    if (info.SubType == 2) {
        text += "&FanSheXiShu=" + SingleText(info.FanSheXiShu) + "&PingHuaDu=" + SingleText(info.PingHuaDu)
                + "&AoTuDu=" + SingleText(info.AoTuDu);
    }
    return text;
}

std::string ProductTextFromQuery(std::string query)
{
    // The key is renamed in place, so the path keeps its position: "PartsID=7&ImgPath=a.jpg"
    // becomes "PartsID=7&PicPath=a.jpg". A filled `PicPath` leaves the query untouched.
    if (GetKeyValue(protocol::keys::PicPath, query).empty() && !GetKeyValue("ImgPath", query).empty())
        query = platform::text::ReplaceAll(std::move(query), "ImgPath=", "PicPath=");
    return query;
}

bool IsPlainFileTitle(std::string_view number)
{
    // A colon is refused like the two slashes, so "c:x" fails as "a/b" does, while dots within a
    // longer name ("a..b") pass.
    return !number.empty() && number != "." && number != ".." && number.find_first_of("/\\:") == std::string_view::npos;
}

std::array<double, 4> ProductSizes(std::string_view product, const StringList& iniSettings)
{
    std::array<double, 4> sizes{1000, 1000, 1000, 0};
    // Overwrites the sizes from index `from` on. A part that is no number keeps the value set
    // before it, and parts past the fourth are ignored.
    const auto apply = [&sizes](const StringList& parts, std::size_t from) {
        for (std::size_t i = from; i < sizes.size() && i < parts.size(); ++i) {
            double value = 0;
            if (platform::text::TryParseDouble(Trim(parts[i]), value))
                sizes[i] = value;
        }
    };
    const std::string typeName = GetKeyValue(protocol::keys::PartsTypeName, product);
    if (!typeName.empty()) {
        const StringList line = SplitText(GetListKeyValue(typeName, iniSettings), "*");
        if (line.size() > 3)
            apply(line, 3);
    }
    // Applied last, so the product's own numbers win, a fourth one even over the ini line's
    // mounting height. With 800 from the ini line and specs "600*x*720" the result is 600, 1000,
    // 720, 800.
    apply(SplitText(GetKeyValue(protocol::keys::PartsSpecs, product), "*"), 0);
    return sizes;
}

std::string BuildPartRecord(std::string_view product, const StringList& iniSettings)
{
    return SizedRecord(GetKeyValue(protocol::keys::PartsName, product), ProductSizes(product, iniSettings))
           + IconAndInfo(product);
}

std::string ModelPartRecord(std::string_view number, std::string_view modelPath, std::string_view product,
                            const StringList& iniSettings)
{
    return SizedRecord(number, ProductSizes(product, iniSettings)) + "&file1=" + std::string(modelPath)
           + IconAndInfo(product);
}

std::string BlockPartRecord(std::string_view number, std::string_view blockPath, std::string_view extra,
                            std::string_view product, const StringList& iniSettings)
{
    // IconAndInfo is bypassed here, so an `IconNumber` stays inside `info1`. `extra` is appended
    // as it comes and must bring its own leading "&".
    return SizedRecord(number, ProductSizes(product, iniSettings)) + "&file1=" + std::string(blockPath)
           + std::string(extra) + "&info1=" + protocol::PackProductRecord(product);
}

}  // namespace designer
