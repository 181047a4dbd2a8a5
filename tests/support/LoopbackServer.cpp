// The loopback server's thread.
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tests::support {

LoopbackServer::~LoopbackServer()
{
    Stop();
}

void LoopbackServer::Stop()
{
    server.stop();
    if (thread.joinable())
        thread.join();
}

bool LoopbackServer::Start()
{
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        ADD_FAILURE() << "no free port on 127.0.0.1";
        return false;
    }
    thread = std::thread([this] { server.listen_after_bind(); });
    // A stop before the serving loop runs would be missed and the join would wait for ever.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

std::string LoopbackServer::Host() const
{
    return "127.0.0.1:" + std::to_string(port);
}

std::string LoopbackServer::Url(const std::string& path) const
{
    return "http://" + Host() + path;
}

}  // namespace tests::support
