// A cloud render service on a loopback server: its WSDL document, the operations the program
// calls (jobs whose stage advances with every GetClientJob), the rendered pictures, and a record
// of every call's SOAP action and body.
#pragma once

#include "tests/support/LoopbackServer.h"

#include <QBuffer>
#include <QImage>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tests::support {

// Plays a cloud render service for tests through routes registered on a LoopbackServer. A posted
// call is reduced to the last part of its SOAP action, recorded, and turned into an XML reply by
// Answer, from settings and jobs that the test fills in. Each status query moves its job one entry
// along a list, so polling code sees progress without a clock. The routes run on the server's
// threads, so one mutex covers the call record, the download count and the progress of the jobs.
// The service has to be built after the server it refers to and go before it.
struct FakeCloudJob {
    std::vector<int> stages{1};  // RenderStatus of successive GetClientJob calls; the last stays
    int renderType = 1;
    int grade = 1;
    int width = 800;
    int height = 600;
    std::string imagePath;       // path on the server, "" none
    std::string imageAddress;    // taken as it is when set (instead of the server's imagePath)
    std::string start = "2026-12-15 08:00";
    std::string end = "2026-12-15 08:20";
    // Index into stages for the next GetClientJob. Assigning a fresh FakeCloudJob to the same id
    // starts again at stages[0].
    int asked = 0;
};

class FakeCloudService {
public:
    static constexpr char Namespace[] = "http://cloud.test/";
    static constexpr char Path[] = "/cloudproduct/WebCloudOperation.asmx";

    explicit FakeCloudService(LoopbackServer& server) : server(server)
    {
        // One flat colour, so that a test can recognise the picture on screen by its pixels even
        // after lossy JPEG coding and scaling.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(40, 90, 200));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
        // The copy goes by length, so zero bytes inside the JPEG are kept.
        jpeg = buffer.data().toStdString();

        // httplib matches the path without its query, so a request for the address with ?WSDL
        // lands here too. It takes no lock because it reads nothing that a call changes.
        server.Routes().Get(Path, [this](const httplib::Request&, httplib::Response& response) {
            // Put together per request rather than in the constructor, because a test may build
            // this object before it starts the server.
            response.set_content(
                std::string(R"(<?xml version="1.0" encoding="utf-8"?><wsdl:definitions xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/">)")
                    + R"(<wsdl:service name="WebCloudOperation"><wsdl:port name="WebCloudOperationSoap"><soap:address location=")"
                    + this->server.Url(Path) + R"("/></wsdl:port></wsdl:service></wsdl:definitions>)",
                "text/xml");
        });
        // The lock is held across Answer, which advances jobs and reads calls. The mutex is not
        // recursive, so nothing reached from here may use Calls() or Downloads().
        server.Routes().Post(Path, [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(guard);
            std::string action = request.get_header_value("SOAPAction");
            action = action.substr(action.rfind('/') + 1);
            action.pop_back();  // the closing quote
            // Recorded before the answer is made, so the count in a MulChangRenderStatus reply
            // includes that call itself.
            calls.push_back({action, request.body});
            response.set_content(Answer(action, request.body), "text/xml; charset=utf-8");
        });
        // The matched name is not looked at: every path below /pictures/ gives the same bytes.
        server.Routes().Get(R"(/pictures/(.+))", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard lock(guard);
            ++downloads;
            response.set_content(pictureBytes.empty() ? jpeg : pictureBytes, "image/jpeg");
        });
    }
    // Its routes reach into it: the server stops before it goes.
    ~FakeCloudService() { server.Stop(); }
    // The route lambdas hold this object's address, so a copy would never be reached by them.
    FakeCloudService(const FakeCloudService&) = delete;
    FakeCloudService& operator=(const FakeCloudService&) = delete;

    struct Call {
        std::string action;
        std::string body;
    };

    // A parameter's text in a request body ("" when missing).
    static std::string Parameter(const std::string& body, const std::string& name)
    {
        // Only a bare tag matches, without prefix or attributes. For JobID in "<JobID>J-1</JobID>"
        // open is 0, from is 0 + 5 + 2 = 7 and the closing tag is at 10, which gives the 3
        // characters "J-1".
        const std::size_t open = body.find("<" + name + ">");
        if (open == std::string::npos)
            return {};
        const std::size_t from = open + name.size() + 2;
        return body.substr(from, body.find("</" + name + ">", from) - from);
    }

    // Returns a copy, so a test can walk through it while server threads append further calls.
    std::vector<Call> Calls()
    {
        const std::lock_guard lock(guard);
        return calls;
    }
    int Downloads()
    {
        const std::lock_guard lock(guard);
        return downloads;
    }

    // Set before the calls that read them.
    std::map<std::string, FakeCloudJob> jobs;
    std::string userJobs;
    int createRetid = 0;
    // Only reported by CloudCreatetask, not entered in jobs: a test that goes on to query this id
    // must add the job itself, or it gets the nil answer.
    std::string createdJobId = "J-NEW";
    std::string pictureBytes;  // "" the fixture's JPEG
    std::string jpeg;

private:
    static std::string Envelope(const std::string& action, const std::string& result)
    {
        // Declares the xsi prefix because the nil answer for an unknown job uses it. The namespace
        // on the Response element is written out and must stay equal to Namespace.
        return R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><soap:Body><)"
               + action + R"(Response xmlns="http://cloud.test/">)" + result + "</" + action
               + "Response></soap:Body></soap:Envelope>";
    }

    // The caller must hold guard.
    std::string Answer(const std::string& action, const std::string& body)
    {
        const auto result = [&action](const std::string& inner) {
            return "<" + action + "Result>" + inner + "</" + action + "Result>";
        };
        if (action == "GetUserJobs")
            return Envelope(action, result(userJobs));
        if (action == "CloudCreatetask")
            return Envelope(action, result("<Retid>" + std::to_string(createRetid) + "</Retid><JobId>" + createdJobId
                                           + "</JobId><Retmes>m</Retmes>"));
        if (action == "GetClientJob") {
            const std::string id = Parameter(body, "JobID");
            const auto found = jobs.find(id);
            if (found == jobs.end())
                return Envelope(action, R"(<GetClientJobResult xsi:nil="true"/>)");
            FakeCloudJob& job = found->second;
            // With stages {1, 3, 6} the queries see 1, 3, 6, 6 and so on, as the index is capped
            // at 2. The list needs at least one entry, since size() - 1 wraps round on an empty
            // one.
            const int stage = job.stages[std::min<std::size_t>(static_cast<std::size_t>(job.asked), job.stages.size() - 1)];
            ++job.asked;
            // imageAddress wins over imagePath; with neither set the ImagePath element is sent
            // empty.
            const std::string image = !job.imageAddress.empty() ? job.imageAddress
                                      : job.imagePath.empty()   ? std::string()
                                                                : server.Url(job.imagePath);
            // Values go into the XML as they are, so an & in a job's address has to be given as
            // &amp;.
            return Envelope(action, result("<JobId>" + id + "</JobId><JobName>tesscloud</JobName><UserId>7</UserId>"
                                           "<UploadTime>2026-12-15 07:59</UploadTime><RenderType>"
                                           + std::to_string(job.renderType) + "</RenderType><RenderGrade>"
                                           + std::to_string(job.grade) + "</RenderGrade><ImageWidth>"
                                           + std::to_string(job.width) + "</ImageWidth><ImageHeight>"
                                           + std::to_string(job.height) + "</ImageHeight><RenderStatus>"
                                           + std::to_string(stage) + "</RenderStatus><ImagePath>" + image
                                           + "</ImagePath><StartTime>" + job.start + "</StartTime><EndTime>" + job.end
                                           + "</EndTime><CostValue>12.7</CostValue>"));
        }
        if (action == "MulChangRenderStatus")
            return Envelope(action, result("<Retid>0</Retid><Retmes>" + std::to_string(calls.size()) + "</Retmes>"));
        if (action == "QueryPreMoney")
            return Envelope(action, result("2.5"));
        // Any other action gets a SOAP fault. No HTTP status is set for it, so a caller has to
        // find the failure in the body.
        return R"(<?xml version="1.0"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>unknown operation</faultstring></soap:Fault></soap:Body></soap:Envelope>)";
    }

    LoopbackServer& server;
    std::mutex guard;
    std::vector<Call> calls;
    int downloads = 0;
};

}  // namespace tests::support
