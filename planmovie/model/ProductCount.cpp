// Counting the plan's products.
#include "planmovie/model/ProductCount.h"

#include "protocol/NestedRecord.h"
#include "protocol/PlanKeys.h"
#include "protocol/ProductBill.h"
#include "protocol/ProductRecord.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace planmovie {

namespace {

// Walks the plan's objects once, unpacks the product each one names and merges those with the same
// key into one entry that sums their quantities. The merged entries then become the items of a
// bill, which is written out as the report text. Quantities stay unrounded while they are summed
// and are rounded only for the bill. The factor takes a plan unit as 0.02 m, so 2500 square units
// make 1 square metre.
constexpr double SquareMetresPerSquareUnit = 0.02 * 0.02;

struct Product {
    std::string key;
    std::string text;
    double quantity = 0;
};

// Products are told apart by their id, else their number, else their whole text.
std::string ProductKey(const std::string& text)
{
    const protocol::ProductRecord product = protocol::ReadProductRecord(text);
    // The prefixes keep the three kinds of key apart, so an id 12 does not merge with a number 12.
    if (const std::string_view id = protocol::ValueOrEmpty(product.partsId); !id.empty())
        return "id " + std::string(id);
    if (const std::string_view number = protocol::ValueOrEmpty(product.partsNumber); !number.empty())
        return "number " + std::string(number);
    return "record " + text;
}

}  // namespace

std::string ProductReportData(const PlanDocument& document)
{
    std::vector<Product> products;
    for (const PlanObject& object : document.Objects()) {
        if (object.record.Value(protocol::keys::Info).empty())
            continue;
        std::string text = protocol::UnpackProductRecord(object.record.Value(protocol::keys::Info));
        const double quantity =
            object.kind == PlanKind::Room ? std::fabs(object.record.Number("area")) * SquareMetresPerSquareUnit : 1.0;
        // Taken before the text is moved into the list below.
        const std::string key = ProductKey(text);
        const auto found = std::find_if(products.begin(), products.end(), [&](const Product& p) { return p.key == key; });
        if (found != products.end())
            found->quantity += quantity;
        else
            products.push_back({key, std::move(text), quantity});
    }
    if (products.empty())
        return {};
    protocol::ProductBill bill;
    for (Product& product : products) {
        protocol::ProductBillItem& item = bill.items.emplace_back();
        // Rounded to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
        item.count = platform::text::FormatGeneral(std::round(product.quantity * 100) / 100);
        item.info = std::move(product.text);
    }
    return protocol::WriteBillReport(bill);
}

}  // namespace planmovie
