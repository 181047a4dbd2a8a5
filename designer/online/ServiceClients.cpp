// The clients of both product services over SoapClient.
#include "designer/online/Service4Design.h"
#include "designer/online/WebService.h"

#include "platform/text/Numbers.h"

namespace designer::online {

namespace {

// The address of a factory call: the given one, else the site's path (with "?wsdl" for the
// WSDL document); empty while the site is off.
std::string AddressOf(bool useWSDL, const std::string& address, const SoapSite& site, const char* path)
{
    // A given address is used exactly as it stands: "?wsdl" is not added to it even with useWSDL
    // set, so the caller must then pass the address of the WSDL document itself.
    if (!address.empty())
        return address;
    // Without this check the bare path would come back as an address, and the factories, which
    // test only for empty, would build a client that has no host.
    if (site.BaseUrl.empty())
        return {};
    return site.BaseUrl + path + (useWSDL ? "?wsdl" : "");
}

// Shared by both clients, as the operation has the same name and parameter in each service. A
// missing or nil result reads as "", while a failed call leaves as SoapError.
std::string MD5Of(SoapClient& client, const std::string& fileUrl)
{
    return client.Invoke("GetFileMD5", {{"fileUrl", fileUrl}}).Result.text().get();
}

// Maps PInfo records from the answers of its own SoapClient. That client keeps the endpoint it
// reads from a WSDL document, so only the first successful lookup costs an extra request.
class WebServiceClient final : public WebServiceSoap {
public:
    explicit WebServiceClient(SoapClient client) : client(std::move(client)) {}

    std::unique_ptr<PInfo> GetProductById(int partsid) override
    {
        // The answer has to stay in a named local: it owns the parsed document, and the node taken
        // from it below is only a handle into that document.
        const SoapAnswer answer = client.Invoke("GetProductById", {{"partsid", platform::text::FormatInt(partsid)}});
        const pugi::xml_node r = answer.Result;
        // Failed calls have already thrown, so an empty node here means a missing or nil result,
        // which becomes null.
        if (!r)
            return nullptr;
        auto info = std::make_unique<PInfo>();
        // Fields are looked up by name, so their order in the answer does not matter. A missing
        // field gives 0 or "" and does not reject the record.
        info->PartsID = ChildInt(r, "PartsID");
        info->PartsNumber = ChildText(r, "PartsNumber");
        info->PartsName = ChildText(r, "PartsName");
        info->PartsSpecs = ChildText(r, "PartsSpecs");
        info->PartsPrice = ChildFloat(r, "PartsPrice");
        info->SalesName = ChildText(r, "SalesName");
        info->SalesTel = ChildText(r, "SalesTel");
        info->PMTypeName = ChildText(r, "PMTypeName");
        info->PSTypeName = ChildText(r, "PSTypeName");
        info->SubType = ChildInt(r, "SubType");
        info->MatTypeID = ChildText(r, "MatTypeID");
        info->ImgPath = ChildText(r, "ImgPath");
        info->UrlPath = ChildText(r, "UrlPath");
        info->FanSheXiShu = ChildFloat(r, "FanSheXiShu");
        info->PingHuaDu = ChildFloat(r, "PingHuaDu");
        info->AoTuDu = ChildFloat(r, "AoTuDu");
        return info;
    }

    std::string GetFileMD5(const std::string& fileUrl) override { return MD5Of(client, fileUrl); }

    // Public so that ClientOf can hand out its address; the class itself is visible only inside
    // this source file.
    SoapClient client;
};

class Service4DesignClient final : public Service4DesignSoap {
public:
    explicit Service4DesignClient(SoapClient client) : client(std::move(client)) {}

    std::unique_ptr<DesignInfo> GetDesignInfo(int designid, const std::string& orderid) override
    {
        // The pairs become child elements in this order, and their names are the element names
        // sent, so they are part of the contract with the service.
        const SoapAnswer answer =
            client.Invoke("GetDesignInfo", {{"designid", platform::text::FormatInt(designid)}, {"orderid", orderid}});
        const pugi::xml_node r = answer.Result;
        if (!r)
            return nullptr;
        auto info = std::make_unique<DesignInfo>();
        info->TempleName = ChildText(r, "TempleName");
        info->TemStyle = ChildText(r, "TemStyle");
        info->RmType = ChildText(r, "RmType");
        info->LoadPath = ChildText(r, "LoadPath");
        // Success and Message are passed on unjudged: no value of theirs leads to a null or an
        // exception here, so the caller has to look at them.
        info->Success = ChildInt(r, "Success");
        info->Message = ChildText(r, "Message");
        return info;
    }

    std::unique_ptr<ProductInfo> GetProductById(int partsid) override
    {
        const SoapAnswer answer = client.Invoke("GetProductById", {{"partsid", platform::text::FormatInt(partsid)}});
        const pugi::xml_node r = answer.Result;
        if (!r)
            return nullptr;
        // Filled separately from PInfo because this record has no PMTypeName and no ImgPath.
        auto info = std::make_unique<ProductInfo>();
        info->PartsID = ChildInt(r, "PartsID");
        info->PartsNumber = ChildText(r, "PartsNumber");
        info->PartsName = ChildText(r, "PartsName");
        info->PartsSpecs = ChildText(r, "PartsSpecs");
        info->PartsPrice = ChildFloat(r, "PartsPrice");
        info->SalesName = ChildText(r, "SalesName");
        info->SalesTel = ChildText(r, "SalesTel");
        info->PSTypeName = ChildText(r, "PSTypeName");
        info->SubType = ChildInt(r, "SubType");
        info->MatTypeID = ChildText(r, "MatTypeID");
        info->UrlPath = ChildText(r, "UrlPath");
        info->FanSheXiShu = ChildFloat(r, "FanSheXiShu");
        info->PingHuaDu = ChildFloat(r, "PingHuaDu");
        info->AoTuDu = ChildFloat(r, "AoTuDu");
        return info;
    }

    std::string GetFileMD5(const std::string& fileUrl) override { return MD5Of(client, fileUrl); }

    SoapClient client;
};

}  // namespace

// Returns null when there is no address, so callers must test the pointer. Building the client
// sends nothing; an unreachable service shows up only on the first call.
std::shared_ptr<WebServiceSoap> GetWebServiceSoap(bool useWSDL, const std::string& address, const SoapSite& site)
{
    const std::string where = AddressOf(useWSDL, address, site, "/newpartsbase/webservice.asmx");
    if (where.empty())
        return nullptr;
    return std::make_shared<WebServiceClient>(SoapClient(useWSDL, where, "WebService", "WebServiceSoap", site.Namespace));
}

std::shared_ptr<Service4DesignSoap> GetService4DesignSoap(bool useWSDL, const std::string& address, const SoapSite& site)
{
    const std::string where = AddressOf(useWSDL, address, site, "/designshow/service4design.asmx");
    if (where.empty())
        return nullptr;
    // With useWSDL the two names select the service and port in the WSDL document and must match
    // its name attributes exactly.
    return std::make_shared<Service4DesignClient>(
        SoapClient(useWSDL, where, "Service4Design", "Service4DesignSoap", site.Namespace));
}

// Gives null for any other implementation of the interface. The pointer leads into the service
// object and is valid only while that object lives.
const SoapClient* ClientOf(const WebServiceSoap& service)
{
    const auto* client = dynamic_cast<const WebServiceClient*>(&service);
    return client != nullptr ? &client->client : nullptr;
}

const SoapClient* ClientOf(const Service4DesignSoap& service)
{
    const auto* client = dynamic_cast<const Service4DesignClient*>(&service);
    return client != nullptr ? &client->client : nullptr;
}

}  // namespace designer::online
