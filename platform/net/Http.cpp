// Requests through one curl easy handle each.
#include "platform/net/Http.h"

#include "platform/net/CurlHandle.h"

#include <strings.h>

#include <algorithm>

namespace platform::net {

namespace {

struct BodyTarget {
    std::string body;
    std::uint64_t limit = 0;
    bool overLimit = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* target)
{
    auto& into = *static_cast<BodyTarget*>(target);
    const size_t bytes = size * count;
    if (into.body.size() + bytes > into.limit) {
        into.overLimit = true;
        return 0;  // ends the transfer
    }
    into.body.append(data, bytes);
    return bytes;
}

// The address a browser shows after redirects: each 3xx answer's Location resolved against the
// address it answered, kept as written (libcurl's own effective address drops an empty query).
struct Redirects {
    std::string current;
    bool redirecting = false;
    bool sameOriginOnly = false;
    bool refused = false;
};

std::string Resolve(const std::string& base, const std::string& location)
{
    if (location.find("://") != std::string::npos)
        return location;
    const std::size_t scheme = base.find("://");
    if (scheme == std::string::npos)
        return location;
    if (location.rfind("//", 0) == 0)
        return base.substr(0, scheme + 1) + location;
    const std::size_t pathStart = base.find('/', scheme + 3);
    const std::string origin = base.substr(0, pathStart);
    if (location.rfind('/', 0) == 0)
        return origin + location;
    const std::string path = pathStart == std::string::npos ? "/" : base.substr(pathStart, base.find_first_of("?#", pathStart) - pathStart);
    return origin + path.substr(0, path.rfind('/') + 1) + location;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "scheme://host:port" lower-cased, the port written out; "" for an address without "://".
std::string OriginOf(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    const std::size_t end = url.find_first_of("/?#", scheme + 3);
    std::string authority = url.substr(scheme + 3, end == std::string::npos ? end : end - scheme - 3);
    // User and password before an "@" are no part of the host.
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    std::string origin = url.substr(0, scheme) + "://" + authority;
    std::transform(origin.begin(), origin.end(), origin.begin(), LowerAscii);
    const std::size_t colon = authority.rfind(':');
    if (colon == std::string::npos || authority.find(']', colon) != std::string::npos)
        origin += origin.starts_with("https:") ? ":443" : ":80";
    return origin;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* target)
{
    auto& redirects = *static_cast<Redirects*>(target);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        const std::size_t blank = line.find(' ');
        redirects.redirecting = blank != std::string::npos && line.compare(blank + 1, 1, "3") == 0;
    } else if (redirects.redirecting && line.size() > 9 && strncasecmp(line.c_str(), "Location:", 9) == 0) {
        std::string location = line.substr(9);
        location.erase(0, location.find_first_not_of(" \t"));
        const std::string next = Resolve(redirects.current, location);
        if (redirects.sameOriginOnly && OriginOf(next) != OriginOf(redirects.current)) {
            redirects.refused = true;
            return 0;  // ends the transfer before libcurl follows
        }
        redirects.current = next;
    }
    return size * count;
}

int AskStopped(void* stopped, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return (*static_cast<const std::function<bool()>*>(stopped))() ? 1 : 0;
}

HttpResult Perform(std::string_view url, const std::string* postBody, std::string_view contentType,
                   const HttpOptions& options)
{
    HttpResult result;
    const detail::EasyPtr handle = detail::CreateEasy(std::string(url), options.maxRedirects);
    if (!handle) {
        result.error = "curl_easy_init failed";
        return result;
    }
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    // An announced length over the cap is refused before any byte; AppendBody stops the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    BodyTarget target;
    target.limit = options.maxBodyBytes;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    Redirects redirects{std::string(url)};
    redirects.sameOriginOnly = options.credentials;
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &redirects);
    if (options.stopped) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AskStopped);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &options.stopped);
    }

    detail::ListPtr headers;
    const auto addHeader = [&headers](const std::string& line) {
        curl_slist* list = curl_slist_append(headers.get(), line.c_str());
        if (list != nullptr) {
            (void)headers.release();
            headers.reset(list);
        }
    };
    for (const std::string& line : options.headers)
        addHeader(line);
    if (postBody != nullptr) {
        addHeader("Content-Type: " + std::string(contentType));
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode code = curl_easy_perform(curl);
    if (redirects.refused) {
        result.error = "redirect to another site refused";
        return result;
    }
    if (target.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "answer larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        return result;
    }
    if (code != CURLE_OK) {
        result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return result;
    }
    result.answered = true;
    result.body = std::move(target.body);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.finalUrl = redirects.current;
    return result;
}

}  // namespace

HttpResult Get(std::string_view url, const HttpOptions& options)
{
    return Perform(url, nullptr, {}, options);
}

HttpResult Post(std::string_view url, std::string_view body, std::string_view contentType,
                const HttpOptions& options)
{
    const std::string copy(body);
    return Perform(url, &copy, contentType, options);
}

std::string PercentEncode(std::string_view bytes)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                                || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_'
                                || byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace platform::net
