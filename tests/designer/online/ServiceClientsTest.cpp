// The product services' clients against a loopback service whose WSDL document points back at
// it: the call's SOAP action and envelope, the record read back, a nil record, a fault, and
// where each factory points (no WSDL request without useWSDL, a given address kept).
#include "designer/online/Service4Design.h"
#include "designer/online/WebService.h"

#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <mutex>

namespace designer::online {
namespace {

using tests::support::LoopbackServer;

// SetUp puts this into site.Namespace, and the tests expect it in two places: joined to the
// operation name as the SOAPAction, and as the xmlns of the operation element. The canned answers
// and the expected strings spell it out again, so a change here must be made there too.
constexpr char Ns[] = "http://services.test/";

// Declares the soap and xsi prefixes on the root, so inner can use soap:Fault or xsi:nil without
// declaring them. The text goes in as it is and must already be well-formed, escaped XML.
std::string Envelope(const std::string& inner)
{
    return R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><soap:Body>)"
           + inner + "</soap:Body></soap:Envelope>";
}

// One loopback server plays both the WSDL host and the services. The handlers run on the server's
// threads and note what they receive under guard; each test then calls a client built from site
// and compares those notes with the record it got back.
class ServiceClientsTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto& routes = server.Routes();
        // A failed ASSERT inside the handler only leaves the handler, so the client would get an
        // empty answer while the failure is still recorded for the test. The count rises before
        // that check, so a GET without the wsdl parameter is counted as well.
        routes.Get("/newpartsbase/webservice.asmx", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(guard);
            ++wsdlRequests;
            ASSERT_TRUE(request.has_param("wsdl"));
            // Two decoys lead to a wrong address: another service with the same port name, and
            // another port within the right service. A client that matches the port name alone, or
            // takes the first port of WebService, would not reach /endpoint/ws.
            response.set_content(
                R"(<?xml version="1.0" encoding="utf-8"?><wsdl:definitions xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:soap12="http://schemas.xmlsoap.org/wsdl/soap12/">)"
                R"(<wsdl:service name="Other"><wsdl:port name="WebServiceSoap"><soap:address location="http://127.0.0.1:1/wrong"/></wsdl:port></wsdl:service>)"
                R"(<wsdl:service name="WebService"><wsdl:port name="WebServiceSoap12"><soap12:address location="http://127.0.0.1:1/wrong"/></wsdl:port>)"
                R"(<wsdl:port name="WebServiceSoap"><soap:address location=")"
                    + server.Url("/endpoint/ws") + R"("/></wsdl:port></wsdl:service></wsdl:definitions>)",
                "text/xml");
        });
        // One handler serves all three POST paths. It notes action, path and body before it picks
        // an answer, so calls that end in a fault are noted too, and equal indexes in the three
        // vectors belong to the same request.
        const auto endpoint = [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(guard);
            actions.push_back(request.get_header_value("SOAPAction"));
            paths.push_back(request.path);
            bodies.push_back(request.body);
            const std::string body = request.body;
            // The answer depends on the body's text alone, not on the path, so both services can
            // ask for product 39. The closing "<" makes the whole number match: 17 is found, 170
            // is not.
            if (body.find("<partsid>17<") != std::string::npos) {
                // SalesName is left out, so the test can see that a missing element reads as an
                // empty string.
                response.set_content(
                    Envelope(R"(<GetProductByIdResponse xmlns="http://services.test/"><GetProductByIdResult>)"
                             "<PartsID>17</PartsID><PartsNumber>P7</PartsNumber><PartsName>橡木餐桌</PartsName>"
                             "<PartsSpecs>1200*800</PartsSpecs><PartsPrice>0.1</PartsPrice><PSTypeName>餐桌</PSTypeName>"
                             "<SubType>1</SubType><ImgPath>img/p7.jpg</ImgPath><AoTuDu>2.5</AoTuDu>"
                             "</GetProductByIdResult></GetProductByIdResponse>"),
                    "text/xml; charset=utf-8");
            } else if (body.find("<partsid>39<") != std::string::npos) {
                // The largest float is about 3.4028e38. 1e39 and -1e39 lie far outside it and
                // 3.5e38 only just, though all three fit a double; 0.5 shows that a good number in
                // the same record survives.
                response.set_content(Envelope(R"(<GetProductByIdResponse xmlns="http://services.test/"><GetProductByIdResult>)"
                                              "<PartsID>39</PartsID><PartsPrice>1e39</PartsPrice><FanSheXiShu>-1e39</FanSheXiShu>"
                                              "<PingHuaDu>3.5e38</PingHuaDu><AoTuDu>0.5</AoTuDu>"
                                              "</GetProductByIdResult></GetProductByIdResponse>"),
                                     "text/xml; charset=utf-8");
            } else if (body.find("<partsid>0<") != std::string::npos) {
                // The result element is there but marked nil, which must come back as a null
                // pointer and not as a record of default values.
                response.set_content(Envelope(R"(<GetProductByIdResponse xmlns="http://services.test/"><GetProductByIdResult xsi:nil="true"/></GetProductByIdResponse>)"),
                                     "text/xml");
            } else if (body.find("<designid>") != std::string::npos) {
                response.set_content(Envelope(R"(<GetDesignInfoResponse xmlns="http://services.test/"><GetDesignInfoResult>)"
                                              "<TempleName>T1</TempleName><Success>1</Success><Message>好</Message>"
                                              "</GetDesignInfoResult></GetDesignInfoResponse>"),
                                     "text/xml");
            } else {
                // SOAP 1.1 sends faults with HTTP status 500, so the client has to read the body
                // in spite of the error status to find the faultstring. Product 99 ends up here.
                response.status = 500;
                response.set_content(Envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                                              "<faultstring>no such product</faultstring></soap:Fault>"),
                                     "text/xml");
            }
        };
        // This path appears only in the WSDL document, so a call arriving here proves that the
        // client took its address from there.
        routes.Post("/endpoint/ws", endpoint);
        routes.Post("/newpartsbase/webservice.asmx", endpoint);
        routes.Post("/designshow/service4design.asmx", endpoint);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.Start());
        site.BaseUrl = server.Url("");
        site.Namespace = Ns;
    }

    SoapSite site;
    std::mutex guard;
    int wsdlRequests = 0;
    std::vector<std::string> actions, paths, bodies;
    LoopbackServer server;  // after its routes' state: it stops first
};

// Products 17, 0 and 99 go through one client in this order and bring a record, a nil and a fault.
// The checks on actions[0] and bodies[0] rely on 17 being asked for first.
TEST_F(ServiceClientsTest, AProductIsAskedForAtTheWsdlEndpoint)
{
    // With an empty address the WSDL location is built from site.BaseUrl, the service's path and
    // "?wsdl".
    const auto service = GetWebServiceSoap(true, "", site);
    ASSERT_NE(service, nullptr);
    const SoapClient* client = ClientOf(*service);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->WSDLLocation(), server.Url("/newpartsbase/webservice.asmx?wsdl"));
    EXPECT_EQ(client->Service(), "WebService");
    EXPECT_EQ(client->Port(), "WebServiceSoap");
    EXPECT_EQ(wsdlRequests, 0);  // nothing is sent before the first call

    // The first call does two things: it gets the WSDL document, then posts to the endpoint found
    // in it.
    const std::unique_ptr<PInfo> info = service->GetProductById(17);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->PartsID, 17);
    EXPECT_EQ(info->PartsNumber, "P7");
    EXPECT_EQ(info->PartsName, "橡木餐桌");
    // The comparison is exact. 0.1 has no exact binary form, so the field must hold the very float
    // that the literal 0.1f gives.
    EXPECT_EQ(info->PartsPrice, 0.1f);
    EXPECT_EQ(info->SubType, 1);
    EXPECT_EQ(info->ImgPath, "img/p7.jpg");
    EXPECT_EQ(info->AoTuDu, 2.5f);
    EXPECT_EQ(info->SalesName, "");

    EXPECT_EQ(service->GetProductById(0), nullptr);
    // EXPECT_THROW checks only the type, so the inner catch compares the message and throws again
    // for the outer check.
    EXPECT_THROW(
        {
            try {
                (void)service->GetProductById(99);
            } catch (const SoapError& error) {
                EXPECT_STREQ(error.what(), "no such product");
                throw;
            }
        },
        SoapError);

    // Taken after the last call on purpose: the handlers need the same mutex, so a call made while
    // holding it would wait for an answer that cannot be sent.
    const std::lock_guard lock(guard);
    // One WSDL request for three calls: the endpoint is kept after the first.
    EXPECT_EQ(wsdlRequests, 1);
    EXPECT_EQ(client->URL(), server.Url("/endpoint/ws"));
    EXPECT_EQ(paths, std::vector<std::string>(3, "/endpoint/ws"));
    // The quotes are part of the header's value.
    EXPECT_EQ(actions[0], "\"http://services.test/GetProductById\"");
    EXPECT_NE(bodies[0].find(R"(<soap:Body><GetProductById xmlns="http://services.test/"><partsid>17</partsid></GetProductById></soap:Body>)"),
              std::string::npos)
        << bodies[0];
}

// A price past the float range would be infinite and make every report's sum infinite.
TEST_F(ServiceClientsTest, NumbersOutsideTheFloatRangeReadAsNoNumber)
{
    const auto check = [](float price, float reflection, float smoothness, float relief) {
        EXPECT_EQ(price, 0.0f);
        EXPECT_EQ(reflection, 0.0f);
        EXPECT_EQ(smoothness, 0.0f);
        EXPECT_EQ(relief, 0.5f);
    };
    // The service is a temporary that is gone after this statement; the record is owned by the
    // caller and stays usable.
    const std::unique_ptr<PInfo> product = GetWebServiceSoap(false, "", site)->GetProductById(39);
    ASSERT_NE(product, nullptr);
    check(product->PartsPrice, product->FanSheXiShu, product->PingHuaDu, product->AoTuDu);
    const std::unique_ptr<ProductInfo> designProduct = GetService4DesignSoap(false, "", site)->GetProductById(39);
    ASSERT_NE(designProduct, nullptr);
    check(designProduct->PartsPrice, designProduct->FanSheXiShu, designProduct->PingHuaDu, designProduct->AoTuDu);

    // Blanks around a number are accepted, other trailing text is not. 3.4e38 still fits a float,
    // 1e39 fits only a double and 1e400 not even that. "inf" and "nan" are forms the C parsers
    // accept, yet here they count as no number.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"12.5", 12.5f}, {" -0.25 ", -0.25f}, {"3.4e38", 3.4e38f}, {"1e39", 0.0f}, {"-1e39", 0.0f},
        {"1e400", 0.0f}, {"inf", 0.0f},      {"nan", 0.0f},        {"12元", 0.0f}, {"", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswerFloat(c.text), c.value) << c.text;
}

TEST_F(ServiceClientsTest, FactoriesPointWhereTheyAreTold)
{
    // In each case one of wsdl and endpoint is empty: a client given a WSDL location has no
    // endpoint until its first call, and one given an endpoint has no WSDL location.
    struct Case {
        bool useWSDL;
        std::string address;
        std::string wsdl;
        std::string endpoint;
    };
    const std::string given = server.Url("/newpartsbase/webservice.asmx");
    const Case cases[] = {
        {false, "", "", server.Url("/newpartsbase/webservice.asmx")},
        {false, given, "", given},
        {true, server.Url("/newpartsbase/webservice.asmx?wsdl"), server.Url("/newpartsbase/webservice.asmx?wsdl"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const auto service = GetWebServiceSoap(c.useWSDL, c.address, site);
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(ClientOf(*service)->WSDLLocation(), c.wsdl);
        EXPECT_EQ(ClientOf(*service)->URL(), c.endpoint);
    }
    // Without WSDL the endpoint is called at once.
    EXPECT_NE(GetWebServiceSoap(false, "", site)->GetProductById(17), nullptr);
    // This covers the loop's last case too: building a client with a WSDL location requests
    // nothing by itself.
    EXPECT_EQ(wsdlRequests, 0);

    const auto design = GetService4DesignSoap(false, "", site);
    // The order id holds an ampersand, so the body must carry it as "A&amp;B" to stay valid XML.
    const std::unique_ptr<DesignInfo> info = design->GetDesignInfo(5, "A&B");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TempleName, "T1");
    EXPECT_EQ(info->Success, 1);
    EXPECT_EQ(info->Message, "好");
    {
        const std::lock_guard lock(guard);
        EXPECT_EQ(paths.back(), "/designshow/service4design.asmx");
        EXPECT_EQ(actions.back(), "\"http://services.test/GetDesignInfo\"");
        EXPECT_NE(bodies.back().find("<designid>5</designid><orderid>A&amp;B</orderid>"), std::string::npos);
    }

    // The product site off: no client, nothing sent.
    EXPECT_EQ(GetWebServiceSoap(true, "", SoapSite{}), nullptr);
    EXPECT_EQ(GetService4DesignSoap(false, "", SoapSite{}), nullptr);
}

}  // namespace
}  // namespace designer::online
