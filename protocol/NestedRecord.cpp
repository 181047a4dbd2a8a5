// Nesting a record in a record.
#include "protocol/NestedRecord.h"

#include "protocol/PercentByte.h"

namespace protocol {
namespace {

// "&" written `mark`; `mark` itself, each of `separators` and an "&" that would read as an escape
// written `mark` and "%XX". An "&" is always followed by a key in a record, never by "%": no older
// text holds `mark` and "%XX".
std::string Nest(std::string_view record, char mark, std::string_view separators)
{
    std::string nested;
    nested.reserve(record.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        if (c == '&' && !PercentByteAt(record, i + 1)) {
            nested += mark;
        } else if (c == '&' || c == mark || separators.find(c) != std::string_view::npos) {
            nested += mark;
            AppendPercentByte(nested, c);
        } else {
            nested += c;
        }
    }
    return nested;
}

std::string Unnest(std::string_view text, char mark)
{
    std::string record;
    record.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != mark) {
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

}  // namespace

std::string NestRecord(std::string_view record, std::string_view separators)
{
    return Nest(record, '$', separators);
}

std::string UnnestRecord(std::string_view text)
{
    return Unnest(text, '$');
}

std::string PackProductRecord(std::string_view record)
{
    return Nest(record, ',', "!");
}

std::string UnpackProductRecord(std::string_view text)
{
    return Unnest(text, ',');
}

}  // namespace protocol
