// The loopback server's thread.
#include "tests/support/LoopbackServer.h"

#include "tests/support/TestCertificate.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tests::support {

LoopbackServer::LoopbackServer(std::string address)
    : address(std::move(address)), server(std::make_unique<httplib::Server>())
{
}

LoopbackServer::LoopbackServer(const TestCertificate& certificate, std::string address)
    : address(std::move(address)),
      server(std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key())),
      secure(true)
{
}

LoopbackServer::~LoopbackServer()
{
    Stop();
}

void LoopbackServer::Stop()
{
    server->stop();
    if (thread.joinable())
        thread.join();
}

bool LoopbackServer::Start()
{
    if (!server->is_valid()) {
        ADD_FAILURE() << "the server's TLS settings were refused";
        return false;
    }
    port = server->bind_to_any_port(address);
    if (port <= 0) {
        ADD_FAILURE() << "no free port on " << address;
        return false;
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    // A stop before the serving loop runs would be missed and the join would wait for ever.
    while (!server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

std::string LoopbackServer::Host() const
{
    return address + ":" + std::to_string(port);
}

std::string LoopbackServer::Url(const std::string& path) const
{
    return (secure ? "https://" : "http://") + Host() + path;
}

}  // namespace tests::support
