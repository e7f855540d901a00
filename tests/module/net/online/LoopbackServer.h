#pragma once
// A small HTTP server on a free loopback port for the tests of small requests, and a wait that drains
// the main-thread queue as frames would.

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/HttpClient.h"

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& routes() { return _server; }

    /// Binds a free port and serves until stop(); false when it could not start.
    bool start()
    {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0)
            return false;
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop that comes before the server runs is lost, and the join would wait for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return _server.is_running();
    }
    /// Stops serving; the port is then closed, so requests to it are refused.
    void stop()
    {
        if (_thread.joinable()) {
            // Closing the client's kept-alive connections first spares the server's wait for them.
            engine::HttpClient::destroyInstance();
            _server.stop();
            _thread.join();
        }
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

/// Drains the main-thread queue until the condition holds or five seconds passed; answers the condition.
inline bool drainUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::shared().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}
