// The design web service `Service4DesignSoap` (service "Service4Design", port
// "Service4DesignSoap"): design records, product records and file checksums. Operations raise
// SoapError when the call fails.
#pragma once

#include "designer/online/SoapClient.h"

#include <memory>
#include <string>

namespace designer::online {

struct ProductInfo {
    int PartsID = 0;
    std::string PartsNumber;
    std::string PartsName;
    std::string PartsSpecs;
    float PartsPrice = 0;
    std::string SalesName;
    std::string SalesTel;
    std::string PSTypeName;
    int SubType = 0;
    std::string MatTypeID;
    std::string UrlPath;
    float FanSheXiShu = 0;
    float PingHuaDu = 0;
    float AoTuDu = 0;
};

struct DesignInfo {
    std::string TempleName;
    std::string TemStyle;
    std::string RmType;
    std::string LoadPath;
    int Success = 0;
    std::string Message;
};

class Service4DesignSoap {
public:
    virtual ~Service4DesignSoap() = default;
    // Null when the service has no record.
    [[nodiscard]] virtual std::unique_ptr<DesignInfo> GetDesignInfo(int designid, const std::string& orderid) = 0;
    [[nodiscard]] virtual std::unique_ptr<ProductInfo> GetProductById(int partsid) = 0;
    [[nodiscard]] virtual std::string GetFileMD5(const std::string& fileUrl) = 0;
};

// As GetWebServiceSoap, on the site's "/designshow/service4design.asmx".
[[nodiscard]] std::shared_ptr<Service4DesignSoap> GetService4DesignSoap(bool useWSDL, const std::string& address,
                                                                        const SoapSite& site);

[[nodiscard]] const SoapClient* ClientOf(const Service4DesignSoap& service);

}  // namespace designer::online
