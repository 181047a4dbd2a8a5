// The editor's result as rows: one table writes it and reads it.
#include "protocol/LaidPicture.h"

#include "protocol/PlanRecord.h"
#include "protocol/RecordRows.h"

namespace protocol {

namespace {

constexpr std::string_view CommKey = "comm";

// In the order the editor has always written them.
constexpr RecordRow<LaidPicture> LaidPictureRows[] = {
    {"mapfile", &LaidPicture::picture},
    {"binfile", &LaidPicture::design},
    {"nodeid", &LaidPicture::node, Unit::LeadingCount},
    {"matindex", &LaidPicture::slot, Unit::LeadingCount},
    // Kept nested as it came: the product reports unpack the entries.
    {"laid", &LaidPicture::laid},
};

}  // namespace

std::string WriteLaidPicture(const LaidPicture& result)
{
    PlanRecord text;
    text.Set(CommKey, LaidPictureComm);
    StoreRows<LaidPicture>(result, LaidPictureRows, text);
    // The editor has always closed the text with a separator.
    return std::string(text.Text()) + "&";
}

std::optional<LaidPicture> ReadLaidPicture(std::string_view text)
{
    const PlanRecord record = PlanRecord::Parse(text);
    if (record.Value(CommKey) != LaidPictureComm)
        return std::nullopt;
    return ReadRows<LaidPicture>(record, LaidPictureRows);
}

LaidPicture ReadLaidPictureFields(std::string_view text)
{
    return ReadRows<LaidPicture>(PlanRecord::Parse(text), LaidPictureRows);
}

}  // namespace protocol
