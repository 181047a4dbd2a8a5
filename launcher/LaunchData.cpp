// The data text's split and the checks of what a page may pass on.
#include "launcher/LaunchData.h"

#include <algorithm>

namespace launcher {

namespace {

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimEnd(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimBoth(std::string_view text)
{
    text = TrimEnd(text);
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerText(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The length of the well-formed UTF-8 sequence (RFC 3629) that starts at text[i]; 0 when none
// does: no overlong form, which would let "\xC0\xAE\xC0\xAE" pass for "..", no surrogate,
// nothing past U+10FFFF, no stray or missing continuation byte.
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The code point of a well-formed sequence of `length` bytes at text[i].
char32_t CodePointAt(std::string_view text, std::size_t i, std::size_t length)
{
    static constexpr unsigned char LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(text[i]) & LeadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return code;
}

// Code points that make a name show or split as something else where it lands: controls, the
// bidirectional controls ("a\u202Efdc.exe" shows as "aexe.cdf"), and the fullwidth solidus,
// full stop and reverse solidus and the ideographic space, which tools that fold fullwidth forms
// read as "/", ".", "\" and a blank.
bool IsDeceptive(char32_t code)
{
    return code < 0x20 || (code >= 0x80 && code <= 0x9F) || code == 0x200E || code == 0x200F
           || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x3000
           || code == 0xFF0E || code == 0xFF0F || code == 0xFF3C;
}

// A name that stays one name wherever it lands: no separator, no escape, no dot name, nothing
// a shell, a URL parser or a key=value reader would take apart. Bytes above 127 are the UTF-8
// of names written in Chinese, and nothing else.
bool IsSafeName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || !IsValidUtf8(name) || HasDeceptiveCodePoint(name))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return IsAsciiLetterOrDigit(c) || c == '-' || c == '_' || c == '.' || c == '~'
               || static_cast<unsigned char>(c) >= 0x80;
    });
}

bool IsCustomerId(std::string_view id)
{
    return !id.empty() && id.size() <= MaxCustomerId && std::all_of(id.begin(), id.end(), [](char c) {
        return IsAsciiLetterOrDigit(c) || c == '_' || c == '-';
    });
}

bool IsAction(std::string_view action)
{
    return action == "1" || action == "2" || action == "4";
}

// One "key=value" pair of a word.
bool IsPair(std::string_view pair, std::string_view key, const std::vector<std::string>& hosts)
{
    if (!pair.starts_with(key) || pair.size() <= key.size() || pair[key.size()] != '=')
        return false;
    const std::string_view value = pair.substr(key.size() + 1);
    if (key == "url")
        return IsDesignUrl(value, hosts);
    if (key == "action")
        return IsAction(value);
    return IsCustomerId(value);
}

bool IsArgumentWord(std::string_view word, bool first, const std::vector<std::string>& hosts)
{
    if (first && word.ends_with('&') && word.starts_with("url="))
        word.remove_suffix(1);
    const std::size_t join = word.find('&');
    if (join != std::string_view::npos) {
        return first && IsPair(word.substr(0, join), "url", hosts)
               && IsPair(word.substr(join + 1), "action", hosts);
    }
    return IsPair(word, "url", hosts) || IsPair(word, "action", hosts) || IsPair(word, "customerId", hosts);
}

}  // namespace

bool HasDeceptiveCodePoint(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            ++i;  // not UTF-8: the checks of the words refuse it
            continue;
        }
        const char32_t code = CodePointAt(text, i, length);
        if (IsDeceptive(code) && !(code < 0x80 && IsWhiteSpace(static_cast<char>(code))))
            return true;
        i += length;
    }
    return false;
}

LaunchParts SplitLaunchData(std::string_view data)
{
    const std::string_view text = TrimBoth(data);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank == 0)
        return {std::string(text), {}};
    return {std::string(text.substr(0, blank)), std::string(TrimEnd(text.substr(blank + 1)))};
}

bool IsMainProgramName(std::string_view program)
{
    const std::string lower = LowerText(program);
    return lower == "rolvenk3d" || lower == "rolvenk3d.exe";
}

std::vector<std::string> ConfiguredHosts(std::string_view webConfigText)
{
    std::vector<std::string> hosts;
    while (!webConfigText.empty()) {
        const std::size_t end = webConfigText.find('\n');
        std::string_view line = webConfigText.substr(0, end);
        webConfigText = end == std::string_view::npos ? std::string_view() : webConfigText.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view name = TrimBoth(line.substr(0, equals));
        if (name != "HostName" && name != "ProductHost" && name != "AppHost" && name != "ShopHost")
            continue;
        std::string_view host = TrimBoth(line.substr(equals + 1));
        if (const std::size_t scheme = host.find("://"); scheme != std::string_view::npos)
            host.remove_prefix(scheme + 3);
        host = host.substr(0, host.find('/'));
        if (!host.empty())
            hosts.push_back(LowerText(host));
    }
    return hosts;
}

bool IsDesignUrl(std::string_view url, const std::vector<std::string>& hosts)
{
    // The design program puts "http://" in front of anything else, so only the two exact schemes.
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (!url.starts_with(scheme))
            continue;
        const std::string_view rest = url.substr(scheme.size());
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return false;
        const std::string host = LowerText(rest.substr(0, slash));
        if (host.empty() || std::find(hosts.begin(), hosts.end(), host) == hosts.end())
            return false;
        std::string_view path = rest.substr(slash + 1);
        for (;;) {
            const std::size_t next = path.find('/');
            if (!IsSafeName(path.substr(0, next)))
                return false;
            if (next == std::string_view::npos)
                return true;
            path.remove_prefix(next + 1);
        }
    }
    return false;
}

std::optional<std::vector<std::string>> LaunchArguments(std::string_view parameters,
                                                        const std::vector<std::string>& hosts)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < parameters.size()) {
        if (parameters[at] == ' ' || parameters[at] == '\t') {
            ++at;
            continue;
        }
        const std::size_t end = parameters.find_first_of(" \t", at);
        const std::string_view word = parameters.substr(at, end == std::string_view::npos ? end : end - at);
        if (!IsArgumentWord(word, words.empty(), hosts))
            return std::nullopt;
        words.emplace_back(word);
        at = end == std::string_view::npos ? parameters.size() : end;
    }
    return words;
}

}  // namespace launcher
