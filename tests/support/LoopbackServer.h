// An HTTP server on 127.0.0.1 for tests of the online services: routes are added before Start,
// which picks a free port and serves on a thread of its own until the server is destroyed.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace tests::support {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Add routes here before Start.
    [[nodiscard]] httplib::Server& Routes() { return server; }

    // Binds a free port (listening from then on) and serves; false (and a test failure) when
    // that fails.
    bool Start();

    [[nodiscard]] int Port() const { return port; }
    // "127.0.0.1:<port>", the host text of the configuration files.
    [[nodiscard]] std::string Host() const;
    // "http://127.0.0.1:<port>" + path.
    [[nodiscard]] std::string Url(const std::string& path) const;

    // Stops serving and waits for the running handlers: after it no route runs again. For an
    // owner of routes that goes before the server does.
    void Stop();

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

}  // namespace tests::support
