// The product report page from its template.
#include "designer/ProductReport.h"

#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "protocol/BlockTitleRecord.h"
#include "protocol/ProductBill.h"
#include "protocol/ProductRecord.h"

#include <cmath>
#include <optional>
#include <utility>

namespace designer {

namespace {

// Fills an HTML template with the products of a bill, their prices and a total, and builds a
// compact product summary for the same page. BuildProductReport splits the bill into parallel
// product and quantity lists, hands them to ProductSummary and then walks them again for the table
// rows. Text is escaped where it enters the page, while the summary and the md5 input stay raw
// until then. Numbers that cannot be read count as 0 through this helper, so a bad price does not
// stop the report.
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

// The result is already escaped, so callers insert it as it is; escaping it again would show the
// entities as text.
std::string OrDashes(const std::string& value)
{
    return value.empty() ? std::string("--") : HtmlEscape(value);
}

}  // namespace

std::string SummaryQuantity(std::string_view product, std::string_view quantity)
{
    const protocol::ProductRecord record = protocol::ReadProductRecord(product);
    const std::string_view unit = protocol::ValueOrEmpty(record.unitName);
    // Only goods of subType "2" sold by the piece or block are converted; for others the quantity
    // passes through untouched.
    if ((unit != "片" && unit != "块") || record.subType != "2")
        return std::string(quantity);
    // The specs are a size in mm and the quantity is taken as an area in square metres. For 10 and
    // 800 x 800 that is 11 / 0.64 = 17.19, rounded up to 18 and returned as "18.00". A size that
    // is not positive would make the division meaningless, so the quantity is returned unchanged.
    const auto [width, length] = ParseSizePair(protocol::ValueOrEmpty(record.specs));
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
        const protocol::ProductRecord record = protocol::ReadProductRecord(product);
        const std::string_view goodsId = protocol::ValueOrEmpty(record.goodsId);
        // The goods id is used only when the record has no urlPath and the goods id is not empty;
        // in all other cases the parts id stands, even when empty.
        const std::string_view id = protocol::ValueOrEmpty(record.urlPath).empty() && !goodsId.empty()
                                        ? goodsId
                                        : protocol::ValueOrEmpty(record.partsId);
        // A quantity list shorter than the product list is allowed; the products left over count
        // "0".
        const std::string quantity = i < quantities.size() ? quantities[i] : std::string("0");
        if (i > 0)
            summary += ",";
        summary += "{" + std::string(id) + "|" + SummaryQuantity(product, quantity) + "}";
    }
    return summary;
}

std::string HtmlEscape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // One pass over the input leaves the "&" of an inserted entity alone; replacing character
        // by character over the whole text could escape it twice. The single quote matters because
        // the picture cell puts its attribute in single quotes.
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
    StringList products, quantities;
    for (protocol::ProductBillItem& item : protocol::ReadBillReport(reportData).items) {
        // Both lists grow together, so one index finds a product and its quantity; the row loop
        // relies on this and does not check the length.
        products.push_back(std::move(item.info));
        quantities.push_back(std::move(item.count));
    }

    StringList lines = templateLines;
    const std::string summary = ProductSummary(products, quantities);
    ReplaceFirstLine(lines, "$UserID$", HtmlEscape(inputs.userId));
    ReplaceFirstLine(lines, "$Info$", HtmlEscape(summary));
    // The hash covers the raw user id and summary, not the escaped forms shown on the page.
    // Without an md5 function the placeholder is emptied.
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
        const protocol::ProductRecord record = protocol::ReadProductRecord(product);
        // A block's title comes encoded by the plan editor (its name and type, its only values); a
        // catalogue product's values are its own, "%2C" and all.
        const std::optional<std::string> blockTitle = protocol::FindBlockTitle(product);
        const auto field = [&](const std::optional<std::string>& member) {
            const std::string_view value = protocol::ValueOrEmpty(member);
            // An empty field stays empty for a block too, so the title appears only in columns the
            // record fills.
            return blockTitle && !value.empty() ? *blockTitle : std::string(value);
        };
        const double price = NumberOr0(protocol::ValueOrEmpty(record.price));
        // A missing quantity entry counts 0 (the bill reads it "0").
        const double quantity = NumberOr0(quantities[i]);
        const double total = price * quantity;
        // Adds the unrounded total; rounding happens once, when the sum is printed. Three rows of
        // 0.004 each show 0.00 while the sum shows 0.01.
        sum += total;
        const std::string picture =
            inputs.picture ? inputs.picture(protocol::ValueOrEmpty(record.partsNumber), protocol::ValueOrEmpty(record.picPath))
                           : std::string();
        rows += "<tr>";
        rows += Cell(platform::text::FormatInt(static_cast<long long>(i + 1)));
        // Without a picture the cell is still written, which keeps the later columns in place.
        rows += picture.empty() ? Cell("") : Cell("<img src='" + HtmlEscape(picture) + "' width='80' >");
        rows += Cell(HtmlEscape(field(record.typeName)));
        rows += Cell(HtmlEscape(field(record.partsName)));
        rows += Cell(HtmlEscape(field(record.salesName)));
        // The space entity is added after escaping, or its "&" would be turned into text.
        rows += Cell("&nbsp;" + HtmlEscape(field(record.specs)));
        rows += Cell(Money(price));
        // Shows the bill's own quantity, not the piece count that SummaryQuantity works out for
        // the summary.
        rows += Cell(Money(quantity));
        rows += Cell(Money(total));
        rows += "</tr>";
    }
    ReplaceFirstLine(lines, "$PrjSum$", Money(sum));
    // The rows go in unescaped because they are markup; their texts were escaped cell by cell.
    ReplaceFirstLine(lines, "$ReportData$", rows);
    return lines;
}

}  // namespace designer
