// How every service page is opened and read: a browser navigated with form data as its POST
// body, and the text a service page answers with in its body.
#pragma once

#include "platform/web/WebView.h"

#include <string>

namespace designer::online {

// The form-data header every post carries.
inline constexpr char FormContentHeader[] = "Content-Type: application/x-www-form-urlencoded\r\n";

// Navigates `browser` to `address` with `postData` (UTF-8 inside) as POST body: its GBK bytes,
// unescaped (callers join key=value pairs with "&" themselves); an empty text posts an empty body.
void NavigatePost(platform::web::WebView& browser, const std::string& address, const std::string& postData);

// A service page's answer from its body HTML: "&amp;" back to "&", every <pre...> and </pre>
// removed whatever their case, cut before the first CR or LF.
[[nodiscard]] std::string ServicePageText(std::string bodyHtml);

}  // namespace designer::online
