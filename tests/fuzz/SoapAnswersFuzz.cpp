// libFuzzer target of the product services' answers: any answer of a loopback server (its first
// byte picks the call and the HTTP status, the rest is the body) gives a record, no record or
// SoapError, and a record's numbers are finite.
#include "designer/online/Service4Design.h"
#include "designer/online/WebService.h"

#include <httplib.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace designer::online;

// Never destroyed: libFuzzer leaves through exit() with the server still serving.
struct Server {
    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::mutex guard;
    std::string body;
    int status = 200;
};

Server& TheServer()
{
    static Server* const server = new Server;
    return *server;
}

void Answer(const httplib::Request&, httplib::Response& response)
{
    Server& server = TheServer();
    const std::lock_guard lock(server.guard);
    response.status = server.status;
    response.set_content(server.body, "text/xml; charset=utf-8");
}

bool Finite(std::initializer_list<float> values)
{
    for (const float value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Server& server = TheServer();
    server.http.Get(".*", Answer);
    server.http.Post(".*", Answer);
    server.port = server.http.bind_to_any_port("127.0.0.1");
    if (server.port <= 0)
        __builtin_trap();
    server.thread = std::thread([&server] { server.http.listen_after_bind(); });
    while (!server.http.is_running())
        std::this_thread::yield();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Server& server = TheServer();
    {
        const std::lock_guard lock(server.guard);
        server.status = (data[0] & 0x80) != 0 ? 500 : 200;
        server.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    }
    const SoapSite site{"http://127.0.0.1:" + std::to_string(server.port), "http://tempuri.org/"};
    // Through the WSDL document too: the same answer is the document and then the call's.
    const bool wsdl = (data[0] & 0x40) != 0;
    try {
        switch (data[0] % 5) {
        case 0:
            if (const auto info = GetWebServiceSoap(wsdl, "", site)->GetProductById(7))
                Check(Finite({info->PartsPrice, info->FanSheXiShu, info->PingHuaDu, info->AoTuDu}));
            break;
        case 1:
            (void)GetWebServiceSoap(wsdl, "", site)->GetFileMD5("http://files.test/a.zip");
            break;
        case 2:
            (void)GetService4DesignSoap(wsdl, "", site)->GetDesignInfo(5, "o1");
            break;
        case 3:
            if (const auto info = GetService4DesignSoap(wsdl, "", site)->GetProductById(7))
                Check(Finite({info->PartsPrice, info->FanSheXiShu, info->PingHuaDu, info->AoTuDu}));
            break;
        default:
            (void)GetService4DesignSoap(wsdl, "", site)->GetFileMD5("http://files.test/a.zip");
            break;
        }
    } catch (const SoapError&) {
        // a refused answer, as the callers expect
    }
    return 0;
}
