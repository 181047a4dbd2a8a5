// Requests through one curl easy handle each.
#include "platform/net/Http.h"

#include "platform/net/CurlHandle.h"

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
    char* effective = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective != nullptr)
        result.finalUrl = effective;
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
