// The product web service `WebServiceSoap` (service "WebService", port "WebServiceSoap"): a
// product's record by its id. Operations raise SoapError when the call fails.
#pragma once

#include "designer/online/SoapClient.h"

#include <memory>
#include <string>

namespace designer::online {

struct PInfo {
    int PartsID = 0;
    std::string PartsNumber;
    std::string PartsName;
    std::string PartsSpecs;
    float PartsPrice = 0;
    std::string SalesName;
    std::string SalesTel;
    std::string PMTypeName;
    std::string PSTypeName;
    int SubType = 0;
    std::string MatTypeID;
    std::string ImgPath;
    std::string UrlPath;
    float FanSheXiShu = 0;
    float PingHuaDu = 0;
    float AoTuDu = 0;
};

class WebServiceSoap {
public:
    virtual ~WebServiceSoap() = default;
    // Null when the service has no record of that id.
    [[nodiscard]] virtual std::unique_ptr<PInfo> GetProductById(int partsid) = 0;
    [[nodiscard]] virtual std::string GetFileMD5(const std::string& fileUrl) = 0;
};

// A client on the site: with an empty address the site's "/newpartsbase/webservice.asmx" (its
// WSDL document with useWSDL); a given address is taken as it is. Null while the site is off and
// no address is given. Creating it sends nothing.
[[nodiscard]] std::shared_ptr<WebServiceSoap> GetWebServiceSoap(bool useWSDL, const std::string& address,
                                                                const SoapSite& site);

// The client's connection, for callers that show or check where it points.
[[nodiscard]] const SoapClient* ClientOf(const WebServiceSoap& service);

}  // namespace designer::online
