// A block's title as its product record, and back.
#include "protocol/BlockTitleRecord.h"

#include "protocol/PlanRecord.h"
#include "protocol/ProductKeys.h"

namespace protocol {

std::string BlockTitleRecord(std::string_view title)
{
    const std::string encoded = EncodeFreeText(title);
    return std::string(keys::PartsName) + "=" + encoded + "&" + std::string(keys::PartsTypeName) + "=" + encoded;
}

std::optional<std::string> FindBlockTitle(std::string_view record)
{
    const PlanRecord read = PlanRecord::Parse(record);
    const std::vector<RecordPair> pairs = read.Pairs();
    if (pairs.size() != 2 || pairs[0].key != keys::PartsName || pairs[1].key != keys::PartsTypeName
        || !pairs[0].hasValue || !pairs[1].hasValue || pairs[0].value != pairs[1].value)
        return std::nullopt;
    return DecodeFreeText(pairs[0].value);
}

}  // namespace protocol
