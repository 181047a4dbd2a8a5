// Nesting a record in a record.
#include "protocol/NestedRecord.h"

#include "protocol/PercentByte.h"

namespace protocol {

std::string NestRecord(std::string_view record, std::string_view separators)
{
    std::string nested;
    nested.reserve(record.size());
    for (const char c : record) {
        if (c == '&') {
            nested += '$';
        } else if (c == '$' || separators.find(c) != std::string_view::npos) {
            // "&" is always followed by a key in a record, never by "%": "$%" cannot be an old "&".
            nested += '$';
            AppendPercentByte(nested, c);
        } else {
            nested += c;
        }
    }
    return nested;
}

std::string UnnestRecord(std::string_view text)
{
    std::string record;
    record.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            record += text[i];
        } else if (const std::optional<char> byte = PercentByteAt(text, i + 1)) {
            record += *byte;
            i += 3;
        } else {
            record += '&';
        }
    }
    return record;
}

}  // namespace protocol
