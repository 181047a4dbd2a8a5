// HTTP GET and POST over libcurl (the stand-in of WinINet and the browser's hidden requests):
// one blocking request, redirects followed, http and https only (also after a redirect), TLS
// peers verified, and time limits on every request.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace platform::net {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds timeout{30000};  // the whole request, body included
    long maxRedirects = 10;
};

struct HttpResult {
    // An answer arrived (of any status). False when the URL was refused (not http or https),
    // the peer could not be reached, TLS failed or a time limit passed; `error` says which.
    bool answered = false;
    long status = 0;       // the last answer's HTTP status
    std::string finalUrl;  // the address of the last answer, after redirects
    std::string body;      // its bytes as sent
    std::string error;
};

[[nodiscard]] HttpResult Get(std::string_view url, const HttpOptions& options = {});

// POST with `body` sent as given under `contentType`.
[[nodiscard]] HttpResult Post(std::string_view url, std::string_view body,
                              std::string_view contentType = "application/x-www-form-urlencoded",
                              const HttpOptions& options = {});

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX": the form of
// a query value whatever bytes it holds ("&", "#", "=", GBK).
[[nodiscard]] std::string PercentEncode(std::string_view bytes);

}  // namespace platform::net
