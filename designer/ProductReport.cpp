// The product report page from its template.
#include "designer/ProductReport.h"

#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "protocol/BlockTitleRecord.h"
#include "protocol/NestedRecord.h"

#include <cmath>
#include <optional>
#include <utility>

namespace designer {

namespace {

double NumberOr0(std::string_view text)
{
    double value = 0;
    return platform::text::TryParseDouble(text, value) ? value : 0.0;
}

std::string Money(double value)
{
    return platform::text::FormatFixed(value, 2);
}

// Replaces every occurrence in the first line that holds the placeholder; later lines keep it.
void ReplaceFirstLine(StringList& lines, std::string_view placeholder, std::string_view value)
{
    for (std::string& line : lines) {
        if (line.find(placeholder) != std::string::npos) {
            line = platform::text::ReplaceAll(std::move(line), placeholder, value);
            return;
        }
    }
}

std::string Cell(std::string_view content)
{
    return "<td class='tbox01'>" + std::string(content) + "</td>";
}

std::string OrDashes(const std::string& value)
{
    return value.empty() ? std::string("--") : HtmlEscape(value);
}

}  // namespace

std::string SummaryQuantity(std::string_view product, std::string_view quantity)
{
    const std::string unit = GetKeyValue("CUintName", product);
    if ((unit != "片" && unit != "块") || GetKeyValue("SubType", product) != "2")
        return std::string(quantity);
    const auto [width, length] = ParseSizePair(GetKeyValue("PartsSpecs", product));
    if (width <= 0 || length <= 0)
        return std::string(quantity);
    // 10 % more for breakage.
    const double pieces = std::ceil(1.1 * NumberOr0(quantity) / ((width * 0.001) * (length * 0.001)));
    return Money(pieces);
}

std::string ProductSummary(const StringList& products, const StringList& quantities)
{
    std::string summary;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::string& product = products[i];
        const std::string goodsId = GetKeyValue("goods_id", product);
        const std::string id =
            GetKeyValue("UrlPath", product).empty() && !goodsId.empty() ? goodsId : GetKeyValue("PartsID", product);
        const std::string quantity = i < quantities.size() ? quantities[i] : std::string("0");
        if (i > 0)
            summary += ",";
        summary += "{" + id + "|" + SummaryQuantity(product, quantity) + "}";
    }
    return summary;
}

std::string HtmlEscape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        case '\'': escaped += "&#39;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

StringList BuildProductReport(const StringList& templateLines, std::string_view reportData, const ReportInputs& inputs)
{
    const StringList parts = SplitText(reportData, "!");
    StringList products = parts.empty() ? StringList{} : SplitText(parts[0], ",");
    for (std::string& product : products)
        product = protocol::UnnestRecord(product);
    const StringList quantities = parts.size() > 1 ? SplitText(parts[1], ",") : StringList{};

    StringList lines = templateLines;
    const std::string summary = ProductSummary(products, quantities);
    ReplaceFirstLine(lines, "$UserID$", HtmlEscape(inputs.userId));
    ReplaceFirstLine(lines, "$Info$", HtmlEscape(summary));
    ReplaceFirstLine(lines, "$MD5$", inputs.md5 ? HtmlEscape(inputs.md5(inputs.userId + summary)) : std::string());
    ReplaceFirstLine(lines, "$ReportCode$", "");
    ReplaceFirstLine(lines, "$UserName$", HtmlEscape(inputs.title));
    ReplaceFirstLine(lines, "$ReportDate$", HtmlEscape(inputs.date));
    ReplaceFirstLine(lines, "$PrjMemo$", HtmlEscape(inputs.title + "制作"));
    ReplaceFirstLine(lines, "$SaleName$", OrDashes(inputs.saleName));
    ReplaceFirstLine(lines, "$SaleTel$", OrDashes(inputs.saleTel));
    ReplaceFirstLine(lines, "$SaleAdd$", OrDashes(inputs.saleAdd));

    std::string rows;
    double sum = 0;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const std::string& product = products[i];
        // A block's title comes encoded by the plan editor (its name and type, its only values); a
        // catalogue product's values are its own, "%2C" and all.
        const std::optional<std::string> blockTitle = protocol::FindBlockTitle(product);
        const auto field = [&](std::string_view key) {
            std::string value = GetKeyValue(key, product);
            return blockTitle && !value.empty() ? *blockTitle : value;
        };
        const double price = NumberOr0(GetKeyValue("PartsPrice", product));
        // A missing quantity entry counts 0.
        const double quantity = i < quantities.size() ? NumberOr0(quantities[i]) : 0.0;
        const double total = price * quantity;
        sum += total;
        const std::string picture = inputs.picture
                                        ? inputs.picture(GetKeyValue("PartsNumber", product), GetKeyValue("PicPath", product))
                                        : std::string();
        rows += "<tr>";
        rows += Cell(platform::text::FormatInt(static_cast<long long>(i + 1)));
        rows += picture.empty() ? Cell("") : Cell("<img src='" + HtmlEscape(picture) + "' width='80' >");
        rows += Cell(HtmlEscape(field("PSTypeName")));
        rows += Cell(HtmlEscape(field("PartsName")));
        rows += Cell(HtmlEscape(field("SalesName")));
        rows += Cell("&nbsp;" + HtmlEscape(field("PartsSpecs")));
        rows += Cell(Money(price));
        rows += Cell(Money(quantity));
        rows += Cell(Money(total));
        rows += "</tr>";
    }
    ReplaceFirstLine(lines, "$PrjSum$", Money(sum));
    ReplaceFirstLine(lines, "$ReportData$", rows);
    return lines;
}

}  // namespace designer
