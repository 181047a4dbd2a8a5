// Resolving and comparing addresses through libcurl's URL handles.
#include "platform/net/CurlUrl.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::net::detail {

namespace {

struct UrlCleanup {
    void operator()(CURLU* url) const noexcept { curl_url_cleanup(url); }
};
using UrlPtr = std::unique_ptr<CURLU, UrlCleanup>;

struct CurlText {
    void operator()(char* text) const noexcept { curl_free(text); }
};

std::optional<std::string> GetPart(CURLU* url, CURLUPart part, unsigned flags)
{
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, flags) != CURLUE_OK)
        return std::nullopt;
    const std::unique_ptr<char, CurlText> text(raw);
    return std::string(text.get());
}

UrlPtr Parse(const std::string& url)
{
    UrlPtr parsed(curl_url());
    if (parsed && curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        parsed.reset();
    return parsed;
}

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

std::optional<Origin> OriginOf(const std::string& url)
{
    const UrlPtr parsed = Parse(url);
    if (!parsed)
        return std::nullopt;
    auto scheme = GetPart(parsed.get(), CURLUPART_SCHEME, 0);
    auto host = GetPart(parsed.get(), CURLUPART_HOST, 0);
    auto port = GetPart(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port)
        return std::nullopt;
    return Origin{std::move(*scheme), std::move(*host), std::move(*port)};
}

}  // namespace

std::string ResolveLocation(const std::string& base, const std::string& location)
{
    const UrlPtr parsed = Parse(base);
    // The flags libcurl uses when it follows a Location itself.
    if (!parsed
        || curl_url_set(parsed.get(), CURLUPART_URL, location.c_str(), CURLU_URLENCODE | CURLU_ALLOW_SPACE)
               != CURLUE_OK)
        return location;
    std::optional<std::string> resolved = GetPart(parsed.get(), CURLUPART_URL, 0);
    if (!resolved)
        return location;
    const std::string_view written = std::string_view(location).substr(0, location.find('#'));
    if (written.ends_with('?') && resolved->find('?') == std::string::npos)
        resolved->insert(std::min(resolved->find('#'), resolved->size()), "?");
    return *resolved;
}

bool SameOrigin(const std::string& first, const std::string& second)
{
    const std::optional<Origin> a = OriginOf(first);
    const std::optional<Origin> b = OriginOf(second);
    return a && b && a->scheme == b->scheme && strcasecmp(a->host.c_str(), b->host.c_str()) == 0
           && a->port == b->port;
}

}  // namespace platform::net::detail
