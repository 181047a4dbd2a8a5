// The bill's lists, written and read by one table of rows.
#include "protocol/ProductBill.h"

#include "protocol/NestedRecord.h"
#include "protocol/RecordRows.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <array>

namespace protocol {
namespace {

// The lists as they stand in the record, one member each.
struct BillListTexts {
    std::string numbers;
    std::string counts;
    std::string names;
    // Optional, so that a list left out differs from an empty one: WriteProductBill leaves `infos`
    // unset for BillLists::Names and sets `sizes` for BillLists::Sizes alone.
    std::optional<std::string> infos;
    std::optional<std::string> sizes;
    std::optional<std::string> wallHeight;
};

// ReadProductBill looks up "gmwh" by name a second time, so a change of that key has to be made in
// both places.
constexpr auto BillListRows = std::to_array<RecordRow<BillListTexts>>({
    {"gmxh", &BillListTexts::numbers},
    {"gmsl", &BillListTexts::counts},
    {"gmmc", &BillListTexts::names},
    {"gminfo", &BillListTexts::infos},
    {"sizeinfo", &BillListTexts::sizes},
    {"gmwh", &BillListTexts::wallHeight},
});

// A list entry of the lists, which are ","-joined and travel in "!"-joined texts.
std::string BillEntry(std::string_view text)
{
    // "a=1&b=2,3" becomes "a=1$b=2$%2C3": the comma inside the entry no longer splits the list,
    // and UnnestRecord restores it.
    return NestRecord(text, ",!");
}

template <typename Entry>
std::string JoinBillList(const ProductBill& bill, Entry entry)
{
    std::string joined;
    for (std::size_t i = 0; i < bill.items.size(); ++i) {
        // Every item gets its place even when its entry is empty, since the lists are matched by
        // position alone: a middle item without a name gives "A,,C".
        if (i > 0)
            joined += ',';
        joined += entry(bill.items[i]);
    }
    return joined;
}

// The entries of a list: "" holds none, and a "," at the end opens no empty last entry.
std::vector<std::string> SplitBillList(std::string_view list)
{
    std::vector<std::string> entries;
    for (std::size_t start = 0; start < list.size();) {
        // Without a further comma the entry runs to the end of the list, and `start` then passes
        // the end and stops the loop. "A,,C" gives three entries, the second empty; "A," gives
        // one.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        entries.emplace_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return entries;
}

// Fills one field of each item from a list, adding the items the list goes beyond.
template <typename Field>
void ReadBillList(std::string_view list, bool nested, ProductBill& bill, Field field)
{
    const std::vector<std::string> entries = SplitBillList(list);
    // Only grows the bill, never shrinks it, so the longest list sets the number of items. With
    // numbers "A" and counts "1,2" there are two items, and the second keeps its default number.
    if (bill.items.size() < entries.size())
        bill.items.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        bill.items[i].*field = nested ? UnnestRecord(entries[i]) : entries[i];
}

}  // namespace

std::string WriteProductBill(const ProductBill& bill, BillLists lists)
{
    BillListTexts texts;
    texts.numbers = JoinBillList(bill, [](const ProductBillItem& item) { return BillEntry(item.number); });
    // Counts, like the sizes below, go in without escaping and are read back without unnesting, so
    // they must hold no comma.
    texts.counts = JoinBillList(bill, [](const ProductBillItem& item) { return item.count; });
    texts.names = JoinBillList(bill, [](const ProductBillItem& item) { return BillEntry(item.name); });
    if (lists != BillLists::Names)
        texts.infos = JoinBillList(bill, [](const ProductBillItem& item) { return BillEntry(item.info); });
    if (lists == BillLists::Sizes)
        texts.sizes = JoinBillList(bill, [](const ProductBillItem& item) { return item.size; });
    if (bill.wallHeight)
        texts.wallHeight = platform::text::FormatG(*bill.wallHeight);
    return WriteRows<BillListTexts>(texts, BillListRows);
}

ProductBill ReadProductBill(std::string_view record)
{
    const PlanRecord text = PlanRecord::Parse(record);
    const BillListTexts texts = ReadRows<BillListTexts>(text, BillListRows);
    ProductBill bill;
    ReadBillList(texts.numbers, true, bill, &ProductBillItem::number);
    ReadBillList(texts.counts, false, bill, &ProductBillItem::count);
    ReadBillList(texts.names, true, bill, &ProductBillItem::name);
    ReadBillList(texts.infos.value_or(""), true, bill, &ProductBillItem::info);
    ReadBillList(texts.sizes.value_or(""), false, bill, &ProductBillItem::size);
    // The row tells only that the height is present; its number is parsed from the record here. A
    // malformed height reads as 0 but still counts as given.
    if (texts.wallHeight)
        bill.wallHeight = text.Number("gmwh");
    return bill;
}

std::string WriteBillReport(const ProductBill& bill)
{
    // BillEntry escapes "!" inside the infos, so the first bare "!" is the one that ends them,
    // which ReadBillReport relies on.
    return JoinBillList(bill, [](const ProductBillItem& item) { return BillEntry(item.info); }) + "!" +
           JoinBillList(bill, [](const ProductBillItem& item) { return item.count; });
}

ProductBill ReadBillReport(std::string_view report)
{
    // Without a "!" the whole report is infos and the counts are empty.
    const std::size_t bang = std::min(report.find('!'), report.size());
    const std::string_view counts = bang < report.size() ? report.substr(bang + 1) : std::string_view();
    ProductBill bill;
    ReadBillList(report.substr(0, bang), true, bill, &ProductBillItem::info);
    // Set before the counts are read, so that an item beyond the end of their list has "0":
    // "a,b!3" gives the counts "3" and "0".
    for (ProductBillItem& item : bill.items)
        item.count = "0";
    // The counts end at the next "!", if there is one; what follows it is ignored. Counts beyond
    // the last info are dropped too, as the infos alone decide how many items there are.
    const std::vector<std::string> entries = SplitBillList(counts.substr(0, std::min(counts.find('!'), counts.size())));
    for (std::size_t i = 0; i < bill.items.size() && i < entries.size(); ++i)
        bill.items[i].count = entries[i];
    return bill;
}

std::string WriteBillSummary(const ProductBill& bill)
{
    // Two items "A" and "B" with counts 1 and 2 and sizes "x" and "y" give "A,B$1,2$x,y".
    return JoinBillList(bill, [](const ProductBillItem& item) { return BillEntry(item.number); }) + "$" +
           JoinBillList(bill, [](const ProductBillItem& item) { return item.count; }) + "$" +
           JoinBillList(bill, [](const ProductBillItem& item) { return item.size; });
}

}  // namespace protocol
