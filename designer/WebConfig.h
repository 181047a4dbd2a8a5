// The online services' configuration of the program folder (webconfig.ini): the service hosts,
// each empty when its service is off, and the customer a machine without login works as.
#pragma once

#include <string>
#include <string_view>

namespace designer {

struct WebConfig {
    std::string HostName;     // the community (member) site: login, configuration page, updates
    std::string ProductHost;  // the product site: catalogue and start pages
    std::string AppHost;      // the web application of the "/Kro/" pages
    std::string ShopHost;     // the shop site
    std::string OfflineCustomerId;  // taken as CustomerId when the command line names none
    // The namespace of the product site's SOAP services ("http://tempuri.org/" when unset).
    std::string SoapNamespace = "http://tempuri.org/";
};

// Reads programFolder + "\webconfig.ini" (GBK or UTF-8 lines of key=value); a missing file gives
// every service off and no offline customer.
[[nodiscard]] WebConfig ReadWebConfig(std::string_view programFolder);

// The address of a page on a host: "" while the host is empty (the service is off); a host
// written with its scheme ("https://...") keeps it, a bare host name gets "http://".
[[nodiscard]] std::string HostUrl(std::string_view host, std::string_view path);

// Server endpoints after start-up (the online-service handlers navigate to them).
struct ServerPaths {
    std::string MemberRegistration;
    std::string ProductLibrary;
    std::string NewDesignStart;
    std::string SampleRoomStart;
    std::string ClassicCases;
    std::string SearchDesigners;
    std::string AddDesignWork;
    std::string UploadCustomerPlan;
    std::string Help;
    std::string OperationDemo;
    std::string News;
    std::string ServerConfiguration;
    std::string SoftwareCourse;
    std::string WebDataFtpBase;
    std::string CommunityHostName;
    std::string ProductDataUpdate;
    std::string ModelUsageCount;
};

[[nodiscard]] ServerPaths MakeServerPaths(const WebConfig& config);

// The member login service's page; https when the host names no scheme.
[[nodiscard]] std::string LoginPageUrl(const WebConfig& config);

}  // namespace designer
