// Nesting a record in a record.
#include "protocol/NestedRecord.h"

namespace protocol {
namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string NestRecord(std::string_view record, std::string_view separators)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string nested;
    nested.reserve(record.size());
    for (const char c : record) {
        if (c == '&') {
            nested += '$';
        } else if (c == '$' || separators.find(c) != std::string_view::npos) {
            // "&" is always followed by a key in a record, never by "%": "$%" cannot be an old "&".
            const auto byte = static_cast<unsigned char>(c);
            nested += "$%";
            nested += digits[byte >> 4];
            nested += digits[byte & 15];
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
        } else if (i + 3 < text.size() && text[i + 1] == '%' && HexValue(text[i + 2]) >= 0
                   && HexValue(text[i + 3]) >= 0) {
            record += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            record += '&';
        }
    }
    return record;
}

}  // namespace protocol
