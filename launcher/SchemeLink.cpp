// Reading a launcher link.
#include "launcher/SchemeLink.h"

namespace launcher {

namespace {

// ParseSchemeLink cuts the link at its first "?", taking the command word from the left and the
// first "data=" pair from the right. The pieces are cut from the raw text and only then decoded,
// so an escaped "&" or "?" inside the data does not end it. The decoded text is returned unjudged;
// checking it is left to the caller.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, which is "/". The result is not scanned again, so
            // "%2541" ends as "%41".
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Only `text` is folded to lower case, so `prefix` must already be lower case to match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

std::optional<SchemeLink> ParseSchemeLink(std::string_view link)
{
    const std::string prefix = std::string(LinkScheme) + ":";
    if (!StartsWithNoCase(link, prefix))
        return std::nullopt;
    link.remove_prefix(prefix.size());
    if (link.starts_with("//"))
        link.remove_prefix(2);
    const std::size_t question = link.find('?');
    std::string_view comm = link.substr(0, question);
    // Desktops may hand the link over as an address with a path: "rolvenk3d://dedivu3v/?data=".
    if (comm.ends_with('/'))
        comm.remove_suffix(1);
    SchemeLink result{PercentDecode(comm), {}};
    std::string_view query = question == std::string_view::npos ? std::string_view() : link.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.starts_with("data=")) {
            result.data = PercentDecode(pair.substr(5));
            // The first "data=" pair wins; later ones are not read.
            break;
        }
    }
    return result;
}

}  // namespace launcher
