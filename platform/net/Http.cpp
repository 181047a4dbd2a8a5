// Requests through one curl easy handle each.
#include "platform/net/Http.h"

#include "platform/net/CurlHandle.h"
#include "platform/net/CurlUrl.h"

#include <strings.h>

#include <algorithm>
#include <chrono>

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

// The address a browser shows after the redirects libcurl follows: each 3xx answer's Location
// resolved against the address it answered, kept as written (libcurl's own effective address
// drops an empty query).
struct Redirects {
    std::string current;
    bool redirecting = false;
};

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
        redirects.current = detail::ResolveLocation(redirects.current, location);
    }
    return size * count;
}

int AskStopped(void* stopped, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return (*static_cast<const std::function<bool()>*>(stopped))() ? 1 : 0;
}

// Why a finished transfer gave no answer; empty when it gave one.
std::string FailureOf(CURLcode code, const BodyTarget& target, const char* errorText, const HttpOptions& options)
{
    if (target.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        return "answer larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    if (code != CURLE_OK)
        return errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    return {};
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
    if (!options.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    BodyTarget target;
    target.limit = options.maxBodyBytes;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    Redirects redirects{std::string(url)};
    if (options.credentials) {
        // libcurl follows nothing: the loop below goes on only where libcurl itself reads the
        // Location, and only within the origin.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    } else {
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &redirects);
    }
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

    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    for (long hops = 0;; ++hops) {
        target.body.clear();  // a redirect's own body is no part of the answer
        errorText[0] = '\0';
        result.error = FailureOf(curl_easy_perform(curl), target, errorText, options);
        if (!result.error.empty())
            return result;
        char* next = nullptr;
        if (!options.credentials || curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK
            || next == nullptr)
            break;
        std::string nextUrl(next);
        if (!detail::SameOrigin(redirects.current, nextUrl)) {
            result.error = "redirect to another site refused";
            return result;
        }
        if (hops >= options.maxRedirects) {
            result.error = "Maximum (" + std::to_string(options.maxRedirects) + ") redirects followed";
            return result;
        }
        // As libcurl does when it follows: a post answered 301, 302 or 303 goes on as a GET.
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (status == 301 || status == 302 || status == 303)
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        redirects.current = std::move(nextUrl);
        curl_easy_setopt(curl, CURLOPT_URL, redirects.current.c_str());
        // The time limit holds for the whole chain, as it does for redirects libcurl follows.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(1, left.count())));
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
