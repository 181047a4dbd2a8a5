// HTTP GET and POST over libcurl (the stand-in of WinINet and the browser's hidden requests):
// one blocking request, redirects followed (never from https to http), http and https only, TLS
// peers verified, time limits on every request, a cap on every answer, and the proxies of the
// environment (http_proxy, https_proxy, no_proxy) as libcurl reads them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds timeout{30000};  // the whole request, body included
    long maxRedirects = 10;
    // A longer answer is abandoned when it passes this size: no answer, the body dropped.
    std::uint64_t maxBodyBytes = std::uint64_t{16} << 20;
    std::vector<std::string> headers;  // further request headers, "Name: value"
    // The request carries a password: a redirect is followed only within the address's own origin
    // (scheme, host and port, the Location read as libcurl reads it); one to any other ends the
    // request with no answer, before anything is sent there. A post answered 301, 302 or 303 goes
    // on as a GET, as for any other request.
    bool credentials = false;
    // A PEM file of the certificates that sign trusted servers in place of the system's bundle
    // (a test's own authority); empty: the system's.
    std::string caFile;
    // Asked while the request runs (about once a second, and as data moves); true abandons it
    // with no answer.
    std::function<bool()> stopped;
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

// A GET whose body is handed on in blocks as it arrives (for files: nothing is held in memory).
struct StreamHandlers {
    // The final answer's status and announced length (-1: none) before its first body block
    // (after the transfer for an answer without a body); false ends the transfer.
    std::function<bool(long status, std::int64_t contentLength)> OnAnswer;
    // The body in order, in blocks of at most StreamOptions::blockSize bytes; false ends it.
    std::function<bool(std::string_view block)> OnBlock;
    // Called while waiting for data (several times a second); false ends the transfer.
    std::function<bool()> OnIdle;
};

struct StreamOptions {
    std::chrono::milliseconds connectTimeout{10000};
    // No overall limit (files can be large), but fewer than `lowSpeedBytes` per second for
    // `lowSpeedTime` ends the transfer.
    std::chrono::seconds lowSpeedTime{30};
    long lowSpeedBytes = 1;
    long maxRedirects = 10;
    std::uint64_t rangeFrom = 0;  // above 0: "Range: bytes=<rangeFrom>-"
    std::size_t blockSize = 1024;
    // Body bytes beyond this end the transfer with an error.
    std::uint64_t maxBytes = std::uint64_t{2} << 30;
};

struct StreamResult {
    bool answered = false;          // an answer's headers arrived
    long status = 0;
    std::int64_t contentLength = -1;  // announced by the final answer; -1 none
    std::uint64_t received = 0;     // body bytes handed to OnBlock
    // The transfer ended as the server ended it: every announced byte, or the end of an answer
    // without a length. False after a broken connection, a time-out, the cap or a stop.
    bool complete = false;
    bool stopped = false;           // a handler returned false
    std::string error;
};

[[nodiscard]] StreamResult GetStream(std::string_view url, const StreamHandlers& handlers,
                                     const StreamOptions& options = {});

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX": the form of
// a query value whatever bytes it holds ("&", "#", "=", GBK).
[[nodiscard]] std::string PercentEncode(std::string_view bytes);

}  // namespace platform::net
