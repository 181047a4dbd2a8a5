// Addresses read by libcurl's own URL parser, so that what the program decides about a redirect
// is what libcurl does with it; internal to platform/net.
#pragma once

#include <string>

namespace platform::net::detail {

// The address libcurl goes to for a `location` answered at `base`, as text; an empty query stays
// as written ("/page?"), as a browser shows it. `location` unchanged when libcurl cannot read it.
[[nodiscard]] std::string ResolveLocation(const std::string& base, const std::string& location);

// The same scheme, host (any case) and port, a scheme's default port written out or not; false
// when either address does not parse.
[[nodiscard]] bool SameOrigin(const std::string& first, const std::string& second);

}  // namespace platform::net::detail
