// The online settings that the member site's configuration page hands over at start-up: the
// download base, the package password and the service host, each answered by a script
// function of the page as reversed hexadecimal character codes.
#pragma once

#include <optional>
#include <string>

namespace designer {

struct ServerSettings {
    std::string DownloadBaseUrl;
    std::string PackagePassword;  // empty: the built-in password holds
    std::string ServiceHostName;
};

// getFtpData's answer (nullopt: missing or failing) decoded to "base!password": the base
// replaces DownloadBaseUrl and the password PackagePassword when present. False (and the base
// emptied) when the answer is missing or no hexadecimal text. getHostData's answer, decoded
// and trimmed, replaces ServiceHostName; its failures change nothing.
[[nodiscard]] bool ApplyServerConfiguration(const std::optional<std::string>& ftpData,
                                            const std::optional<std::string>& hostData, ServerSettings& settings);

// The message when the page's download settings cannot be read.
inline constexpr char ServerDataMessage[] =
    "无法从服务器获得合法数据，请检查网络是否连接，\n或是否有防火墙阻止连接，否则稍后重新联机。";

}  // namespace designer
