#include "platform/text/Replace.h"

namespace platform::text {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    std::size_t at = from.empty() ? std::string::npos : text.find(from);
    if (at == std::string::npos)
        return text;
    // Built anew in one pass: replacing in place moves the rest of the text at every match.
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (; at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result.append(to);
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

}  // namespace platform::text
