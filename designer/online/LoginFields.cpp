// The GBK of login fields and the message for a character that cannot be sent.
#include "designer/online/LoginFields.h"

#include "platform/text/Encoding.h"

#include <algorithm>

namespace designer::online {

// Checks whether a login field fits GBK and words the refusal if it does not; the sibling function
// makes the bytes to send.
std::string LoginFieldRefusal(std::string_view utf8, std::string_view fieldName, bool secret)
{
    const platform::text::Converted gbk = platform::text::Utf8ToPureGbk(utf8);
    if (gbk.ok() || gbk.character.empty())
        return {};
    const std::string_view before = utf8.substr(0, gbk.errorOffset);
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), so the place is in characters
    // from 1: after "ab中", five bytes, comes character 4.
    const auto place = 1 + std::count_if(before.begin(), before.end(),
                                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    const std::string which = secret ? "的第" + std::to_string(place) + "个字符" : "中的“" + gbk.character + "”";
    return std::string(fieldName) + which + "不是GBK字符，无法发送给服务器。";
}

std::string LoginFieldGbk(std::string_view utf8)
{
    return platform::text::Utf8ToPureGbkReplacing(utf8);
}

}  // namespace designer::online
