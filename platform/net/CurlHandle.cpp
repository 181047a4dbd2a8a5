// The shared settings of libcurl handles.
#include "platform/net/CurlHandle.h"

#include <strings.h>

#include <mutex>

namespace platform::net::detail {

EasyPtr CreateEasy(const std::string& url, long maxRedirects)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    EasyPtr handle(curl_easy_init());
    if (!handle)
        return handle;
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only the web's schemes: a "file:" or "ftp:" address from a server answer reads nothing.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // What came over TLS is not sent on in clear: a download or a form posted to an https page
    // follows no redirect to http.
    const bool secure = url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    return handle;
}

}  // namespace platform::net::detail
