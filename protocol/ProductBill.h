// The bill of products: what a design holds of each catalogue product, as the 3D library and the
// plan editor count it and the design program and the library's exports read it. It travels as
// parallel "," lists in a record ("gmxh=..&gmsl=..&gmmc=..&gminfo=..&sizeinfo=..", one entry per
// item in each), or, for the product report, as "infos!quantities".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// One product of the bill. Its texts are as they stand: the lists nest the number, the name and
// the record (NestRecord, "," and "!" escaped, so that each may hold them); a count and a size
// never hold ",", "!", "&" or "$" and travel as they are.
struct ProductBillItem {
    std::string number;  // the product number (a wall product's PartsID)
    std::string count;   // the quantity, as its writer formats it
    std::string name;
    std::string info;    // the product record (protocol/ProductRecord.h), "&"-joined
    std::string size;    // "W*D*H" in mm when measured by its size, else ""
};

struct ProductBill {
    std::vector<ProductBillItem> items;
    // A room's goods carry the room's height in mm, written "%g".
    std::optional<double> wallHeight;
};

// Which lists a record carries, in this order: numbers, counts and names always; then infos, then
// sizes. The wall height follows the last when the bill has one.
enum class BillLists { Names, Infos, Sizes };

// The bill's pairs ("gmxh=..&gmsl=..&gmmc=.." and on), to stand in a record after other pairs.
[[nodiscard]] std::string WriteProductBill(const ProductBill& bill, BillLists lists);

// The bill from the lists of a record (the first pair of each name; other pairs are passed
// over). There are as many items as the longest list has entries; an empty list holds none, and
// a shorter list gives its missing entries "".
[[nodiscard]] ProductBill ReadProductBill(std::string_view record);

// The product report's form: the items' records as list entries, "!", their counts; "!" alone
// for an empty bill.
[[nodiscard]] std::string WriteBillReport(const ProductBill& bill);

// The inverse, the items as many as the records; missing counts read "0".
[[nodiscard]] ProductBill ReadBillReport(std::string_view report);

// The numbers, counts and sizes lists joined by "$", as a saved scene keeps its bill.
[[nodiscard]] std::string WriteBillSummary(const ProductBill& bill);

}  // namespace protocol
