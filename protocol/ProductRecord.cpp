// Reading and storing a product record through its rows.
#include "protocol/ProductRecord.h"

namespace protocol {

ProductRecord ReadProductRecord(std::string_view record)
{
    return ReadRows<ProductRecord>(PlanRecord::Parse(record), ProductRecordRows);
}

std::string StoreProductRecord(const ProductRecord& product, std::string_view record)
{
    PlanRecord text = PlanRecord::Parse(record);
    // Members left empty delete their pairs, so changing one pair starts from ReadProductRecord's
    // result, not from a fresh ProductRecord.
    StoreRows<ProductRecord>(product, ProductRecordRows, text);
    return std::string(text.Text());
}

std::string AppendBaseMat(std::string_view record, std::string_view baseMat)
{
    ProductRecord appended;
    appended.baseMat = std::string(baseMat);
    // Only baseMat is set, so WriteRows yields that single pair; an empty record gives
    // "&BaseMat=oak", leading "&" included.
    return std::string(record) + "&" + WriteRows<ProductRecord>(appended, ProductRecordRows);
}

}  // namespace protocol
