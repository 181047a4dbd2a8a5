// An HTTP or HTTPS server on a loopback address (127.0.0.1 unless told) for tests of the online
// services: routes are added before Start, which picks a free port and serves on a thread of its
// own until the server is destroyed.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace tests::support {

class TestCertificate;

class LoopbackServer {
public:
    // Plain HTTP on `address`, one of 127.0.0.0/8.
    explicit LoopbackServer(std::string address = "127.0.0.1");
    // HTTPS under `certificate`, which must outlive the server.
    LoopbackServer(const TestCertificate& certificate, std::string address = "127.0.0.1");
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Add routes here before Start.
    [[nodiscard]] httplib::Server& Routes() { return *server; }

    // Binds a free port (listening from then on) and serves; false (and a test failure) when
    // that fails.
    bool Start();

    [[nodiscard]] int Port() const { return port; }
    // "<address>:<port>", the host text of the configuration files.
    [[nodiscard]] std::string Host() const;
    // "http://<address>:<port>" + path ("https://" for a TLS server).
    [[nodiscard]] std::string Url(const std::string& path) const;

    // Stops serving and waits for the running handlers: after it no route runs again. For an
    // owner of routes that goes before the server does.
    void Stop();

private:
    std::string address;
    std::unique_ptr<httplib::Server> server;
    bool secure = false;
    std::thread thread;
    int port = 0;
};

}  // namespace tests::support
