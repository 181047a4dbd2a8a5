// GBK boundary conversions with the frame's fallbacks for bytes and characters that do not convert.
#include "lib3d/records/GbkText.h"

#include "platform/text/Encoding.h"

#include <limits>

namespace lib3d {

std::string TextFromGbk(std::string_view gbk)
{
    auto utf8 = platform::text::GbkToUtf8(gbk);
    if (utf8.ok())
        return std::move(utf8.text);
    auto prefix = platform::text::GbkToUtf8(gbk.substr(0, utf8.errorOffset));
    return prefix.ok() ? std::move(prefix.text) : std::string();
}

std::string GbkBytesOf(std::string_view text)
{
    auto gbk = platform::text::Utf8ToGbk(text);
    if (gbk.ok())
        return std::move(gbk.text);
    return platform::text::Utf8ToGbkTruncated(text, std::numeric_limits<std::size_t>::max());
}

}  // namespace lib3d
