// webconfig.ini and the endpoints built from it.
#include "designer/WebConfig.h"

#include "designer/UpubfuntionKeys.h"

#include "platform/fs/Files.h"
#include "platform/text/EncodingGuess.h"
#include "platform/text/Replace.h"

#include <utility>

namespace designer {

// Turns a key=value file into a set of hosts, and those hosts into page addresses. ReadWebConfig
// fills a WebConfig; MakeServerPaths and LoginPageUrl take that struct and hand a host and a fixed
// path to HostUrl, which yields an empty address for an empty host. Nothing is cached here, so
// paths built from an earlier config do not follow a later change.
WebConfig ReadWebConfig(std::string_view programFolder)
{
    WebConfig config;
    const auto bytes = platform::fs::ReadFile(std::string(programFolder) + "\\webconfig.ini");
    if (!bytes)
        return config;
    const platform::text::Converted utf8 = platform::text::GbkOrUtf8ToUtf8(*bytes);
    // A failed conversion does not discard the file; the raw bytes are parsed instead.
    std::string text = utf8.ok() ? utf8.text : *bytes;
    // Without this a CRLF file would leave a "\r" at the end of the values.
    text = platform::text::ReplaceAll(std::move(text), "\r", "");
    const StringList lines = SplitText(text, "\n");
    // An absent key reads as "". The sign is tested before the cast, which would turn a negative
    // index into a huge one.
    const auto valueOf = [](std::string_view key, const StringList& list) {
        const int index = FindKeyIndex(key, list);
        return index < 0 ? std::string() : GetKeyValue(key, list[static_cast<std::size_t>(index)]);
    };
    config.HostName = valueOf("HostName", lines);
    config.ProductHost = valueOf("ProductHost", lines);
    config.AppHost = valueOf("AppHost", lines);
    config.ShopHost = valueOf("ShopHost", lines);
    config.OfflineCustomerId = valueOf("OfflineCustomerId", lines);
    // Only a non-empty value replaces the member's default; the other fields are assigned even
    // when empty.
    if (const std::string soap = valueOf("SoapNamespace", lines); !soap.empty())
        config.SoapNamespace = soap;
    return config;
}

std::string HostUrl(std::string_view host, std::string_view path)
{
    if (host.empty())
        return {};
    // No separator is added, so the path must bring its own leading slash.
    const std::string base = host.find("://") == std::string_view::npos ? "http://" + std::string(host)
                                                                         : std::string(host);
    return base + std::string(path);
}

ServerPaths MakeServerPaths(const WebConfig& config)
{
    // Each lambda binds one host, so an empty host blanks only its own group of paths.
    const auto community = [&config](std::string_view path) { return HostUrl(config.HostName, path); };
    const auto product = [&config](std::string_view path) { return HostUrl(config.ProductHost, path); };
    const auto application = [&config](std::string_view path) { return HostUrl(config.AppHost, path); };
    ServerPaths paths;
    paths.MemberRegistration = community("/login/login.asp");
    paths.ProductLibrary = product("/newpartsbase/partsbaseall.html");
    paths.NewDesignStart = product("/start/build.html");
    paths.SampleRoomStart = product("/start/exampleroom.html");
    paths.ClassicCases = application("/Kro/client/classiccase/classiccase.do");
    paths.SearchDesigners = application("/Kro/serachDesigner/serachDesigners.do");
    paths.AddDesignWork = application("/Kro/client/opus/addOpus.do");
    paths.UploadCustomerPlan =
        application("/Kro/client/customerhousehold/clientcustomerHouseholdManageAction!ToCustomerHouseholdUpload.do");
    paths.Help = product("/start/usecommunication.html");
    paths.OperationDemo = product("/start/operationdemo.html");
    paths.News = product("/start/newdynamic.html");
    paths.ServerConfiguration = community("/webbase/httpconn.asp");
    paths.SoftwareCourse = product("/softwarecourse.html");
    paths.WebDataFtpBase = community("/ftp/webbase");
    const std::size_t scheme = config.HostName.find("://");
    paths.CommunityHostName = scheme == std::string::npos ? config.HostName : config.HostName.substr(scheme + 3);
    paths.ProductDataUpdate = community("/tavel3d/update.asp");
    paths.ModelUsageCount = community("/countmodels/IntoDB.aspx");
    return paths;
}

std::string LoginPageUrl(const WebConfig& config)
{
    // The login carries a password: a host without a scheme is reached over TLS.
    const std::string& host = config.HostName;
    // The empty test keeps the service off: with the prefix added, HostUrl would no longer see an
    // empty host.
    if (!host.empty() && host.find("://") == std::string::npos)
        return HostUrl("https://" + host, "/BCBWS/Login.aspx");
    return HostUrl(host, "/BCBWS/Login.aspx");
}

}  // namespace designer
