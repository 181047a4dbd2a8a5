// A block's title as its product record, and back.
#include "protocol/BlockTitleRecord.h"

#include "protocol/PlanRecord.h"

namespace protocol {

std::string BlockTitleRecord(std::string_view title)
{
    const std::string encoded = EncodeFreeText(title);
    return "PartsName=" + encoded + "&PSTypeName=" + encoded;
}

std::optional<std::string> FindBlockTitle(std::string_view record)
{
    const PlanRecord read = PlanRecord::Parse(record);
    const std::vector<RecordPair> pairs = read.Pairs();
    if (pairs.size() != 2 || pairs[0].key != "PartsName" || pairs[1].key != "PSTypeName" || !pairs[0].hasValue
        || !pairs[1].hasValue || pairs[0].value != pairs[1].value)
        return std::nullopt;
    return DecodeFreeText(pairs[0].value);
}

}  // namespace protocol
