// One libcurl easy handle with the settings every request shares; internal to platform/net.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace platform::net::detail {

struct EasyCleanup {
    void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
using EasyPtr = std::unique_ptr<CURL, EasyCleanup>;
using ListPtr = std::unique_ptr<curl_slist, ListCleanup>;

// A handle for `url` limited to http and https, redirects followed up to `maxRedirects` but never
// from https down to http (an https address is redirected to https only), no signals; null when
// libcurl cannot make one.
[[nodiscard]] EasyPtr CreateEasy(const std::string& url, long maxRedirects);

}  // namespace platform::net::detail
