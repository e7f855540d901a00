#pragma once
// The stand-in game server: JSON requests by path over HTTP, answered from the SQLite state.

#include <memory>
#include <string>
#include <thread>

#include "server/Database.h"
#include "server/HttpFront.h"
#include "server/Routes.h"
#include "server/ServerSettings.h"

namespace server {

/// A status and body text to answer with.
struct HandledReply {
    int status = 200;
    std::string body;
};

class GameServer {
public:
    explicit GameServer(ServerSettings settings);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// Opens the database and binds the address; false with a reason when either fails.
    bool open(std::string& error);
    /// Opens the database only: `handle` then answers without any HTTP (tests).
    bool openDatabase(std::string& error);
    /// Answers requests on this thread until `stop` (after `open`).
    void serve();
    /// Answers requests on a thread of its own (after `open`); returns when the server listens.
    void serveInBackground();
    /// Stops answering and waits for the background thread; safe to call more than once.
    void stop();
    /// The bound port (the free one picked for port 0).
    int port() const { return _port; }

    /// Checks and answers one request body for a path; the HTTP layer's only way in (tests call it too).
    HandledReply handle(const std::string& path, const std::string& bodyText);
    /// Answers a plain request (the ad-limit document, the score server); unknown paths answer 404.
    PlainReply handlePlain(const PlainRequest& request);

private:
    /// Routes one request of the HTTP layer: a plain path, or a game path by POST.
    HttpReply answer(const HttpRequest& request);

    ServerSettings _settings;
    RouteTable _routes;
    Database _db;
    std::unique_ptr<HttpFront> _http;
    std::thread _thread;
    int _port = 0;
};

/// The body of an error object.
std::string errorObject(int code, const std::string& message);

/// A value fit for a log line: bytes outside printable ASCII (line breaks among them) as \xNN, "\" doubled.
std::string loggable(std::string_view text);

} // namespace server
