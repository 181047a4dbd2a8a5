// The product report page: the products and quantities of a design filled into the report
// template's placeholders, every product text HTML-escaped. Free of widgets and files except for
// what the inputs hand in.
#pragma once

#include "designer/Upubfuntion.h"

#include <functional>
#include <string>
#include <string_view>

namespace designer {

// What the page takes besides the report data.
struct ReportInputs {
    std::string userId;  // the user id text; empty unless a caller fills it
    std::string title;   // the application's title
    std::string date;    // today in the system's short date format
    std::string saleName, saleTel, saleAdd;  // quva3d.ini's shop values; "" shows "--"
    // The checksum of a text (32 hex digits), "" when none can be made.
    std::function<std::string(std::string_view text)> md5;
    // The picture cell's address for a product number, "" for none (a refused or missing file).
    std::function<std::string(std::string_view partsNumber, std::string_view picPath)> picture;
};

// The quantity of a product as the summary lists it: tiles sold by the piece ("片", "块") with
// SubType 2 carry an area that becomes ceil(1.1 x area / tile area) pieces as "0.00"; any other
// keeps its text.
[[nodiscard]] std::string SummaryQuantity(std::string_view product, std::string_view quantity);

// "{id|quantity}" per product joined by ",": the id is goods_id for a product without UrlPath
// that has one, else PartsID. A product without its quantity entry counts "0".
[[nodiscard]] std::string ProductSummary(const StringList& products, const StringList& quantities);

// "<" ">" "&" "'" '"' as entities.
[[nodiscard]] std::string HtmlEscape(std::string_view text);

// The report page from the template's lines and the report data, the products and their
// quantities as the 3D library's parts count and the plan editor send them
// (protocol::ReadBillReport).
[[nodiscard]] StringList BuildProductReport(const StringList& templateLines, std::string_view reportData,
                                            const ReportInputs& inputs);

}  // namespace designer
