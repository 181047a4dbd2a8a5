// Counting the plan's products.
#include "planmovie/model/ProductCount.h"

#include "protocol/NestedRecord.h"
#include "protocol/PlanRecord.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace planmovie {

namespace {

constexpr double SquareMetresPerSquareUnit = 0.02 * 0.02;

struct Product {
    std::string key;
    std::string text;
    double quantity = 0;
};

// Products are told apart by their id, else their number, else their whole text.
std::string ProductKey(const std::string& text)
{
    const protocol::PlanRecord record = protocol::PlanRecord::Parse(text);
    for (const std::string_view key : {"PartsID", "PartsNumber"})
        if (!record.Value(key).empty())
            return std::string(key) + "=" + std::string(record.Value(key));
    return text;
}

}  // namespace

std::string ProductReportData(const PlanDocument& document)
{
    std::vector<Product> products;
    for (const PlanObject& object : document.Objects()) {
        if (object.record.Value("info").empty())
            continue;
        std::string text = protocol::UnpackProductRecord(object.record.Value("info"));
        const double quantity =
            object.kind == PlanKind::Room ? std::fabs(object.record.Number("area")) * SquareMetresPerSquareUnit : 1.0;
        const std::string key = ProductKey(text);
        const auto found = std::find_if(products.begin(), products.end(), [&](const Product& p) { return p.key == key; });
        if (found != products.end())
            found->quantity += quantity;
        else
            products.push_back({key, std::move(text), quantity});
    }
    if (products.empty())
        return {};
    std::string names, quantities;
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (i > 0) {
            names += ',';
            quantities += ',';
        }
        names += protocol::NestRecord(products[i].text, ",!");
        quantities += platform::text::FormatGeneral(std::round(products[i].quantity * 100) / 100);
    }
    return names + "!" + quantities;
}

}  // namespace planmovie
